#include "arena/Food.hpp"

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"

namespace throng {

void Food::MakeMob(Collider& other) {
    SceneObject& crowd = other.object();
    if (!crowd.compareTag("GameController")) {
        return;
    }
    GameController* controller = crowd.get<GameController>();
    if (!controller) {
        return;
    }
    // Straight onto the count: no clamp and no size-up, the crowd clamps on its next tick.
    controller->mass += 1;
    SceneObject* minion = engine().instantiate(Template{"SkeletonMinion"}, transform().position(),
                                               transform().rotation(), &crowd);
    if (minion) {
        controller->minions.push_back(minion->ref());
    }
    engine().destroy(object());
}

} // namespace throng
