#include "arena/ArenaBounds.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>

namespace throng {

void ArenaBounds::onPhysicsTick() {
    const Ground* floor = object().get<Ground>();
    if (!floor) {
        return;
    }
    const Vec3 centre = transform().position();
    const Vec2 half = glm::max(floor->halfExtents - Vec2{margin}, Vec2{0.0f});
    for (SceneObject* root : engine().findAllWithTag("GameController")) {
        const Vec3 at = root->transform().position();
        const float x = std::clamp(at.x, centre.x - half.x, centre.x + half.x);
        const float z = std::clamp(at.z, centre.z - half.y, centre.z + half.y);
        if (x == at.x && z == at.z) {
            continue;
        }
        root->transform().setPosition(Vec3{x, at.y, z});
        if (Rigidbody* body = root->get<Rigidbody>()) {
            Vec3 v = body->velocity();
            // Only the outward part goes: the crowd can still slide along the edge.
            if ((x > at.x && v.x < 0.0f) || (x < at.x && v.x > 0.0f)) {
                v.x = 0.0f;
            }
            if ((z > at.z && v.z < 0.0f) || (z < at.z && v.z > 0.0f)) {
                v.z = 0.0f;
            }
            body->setVelocity(v);
        }
    }
}

} // namespace throng
