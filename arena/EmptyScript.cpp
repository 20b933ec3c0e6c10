#include "arena/EmptyScript.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

void EmptyScript::onStart() {
    start(kSetRandomPoint);
}

void EmptyScript::onFrame() {
    transform().setPosition(
        lerp(transform().position(), RandomPoint, engine().time().deltaTime * 5.0f));
}

Routine EmptyScript::SetRandomPoint() {
    Random& random = engine().random();
    const float x = random.range(-20.0f, 20.0f);
    const float z = random.range(-20.0f, 20.0f);
    const Vec3 here = transform().position();
    RandomPoint = Vec3{here.x + x, here.y, here.z + z};
    co_await WaitSeconds{random.range(2.0f, 6.0f)};
    start(kSetRandomPoint);
}

} // namespace throng
