#include "arena/EmptyScript.hpp"

#include "arena/WalkableFloor.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SameBits.hpp"
#include "engine/navigation/NavigationWorld.hpp"

namespace throng {

void EmptyScript::onStart() {
    start(kSetRandomPoint);
}

void EmptyScript::onFrame() {
    const Vec3 here = transform().position();
    const Vec3 next = lerp(here, RandomPoint, engine().time().deltaTime * 5.0f);
    // The glide may cross an obstacle, and whoever else moves the point (a crowd in flight)
    // may put it past the edge; an AI crowd heading for a point off the floor finds no way.
    transform().setPosition(onFloor(next));
}

Vec3 EmptyScript::onFloor(Vec3 point) {
    const NavigationWorld* navigation = engine().system<NavigationWorld>();
    const std::size_t polygons = navigation ? navigation->polygonCount() : 0;
    if (lastAnswer_ && lastAnswer_->mesh == navigation && lastAnswer_->polygons == polygons &&
        sameBits(lastAnswer_->point, point) && sameBits(lastAnswer_->from, RandomPoint)) {
        return lastAnswer_->placed;
    }
    const Vec3 placed = walkablePoint(engine(), point, RandomPoint);
    lastAnswer_ = FloorAnswer{point, RandomPoint, placed, navigation, polygons};
    return placed;
}

Routine EmptyScript::SetRandomPoint() {
    Random& random = engine().random();
    const float x = random.range(-20.0f, 20.0f);
    const float z = random.range(-20.0f, 20.0f);
    const Vec3 here = transform().position();
    RandomPoint = walkablePoint(engine(), Vec3{here.x + x, here.y, here.z + z}, here);
    co_await WaitSeconds{random.range(2.0f, 6.0f)};
    start(kSetRandomPoint);
}

} // namespace throng
