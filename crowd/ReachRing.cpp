#include "crowd/ReachRing.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"

namespace throng {

void ReachRing::onFrame() {
    SceneObject* ring = object().parent();
    const CapsuleCollider* reach = ring ? ring->get<CapsuleCollider>() : nullptr;
    if (!reach) {
        return;
    }
    const float width = 2.0f * std::max(reach->radius(), 0.0f);
    const Vec3 scale = transform().localScale();
    if (scale.x != width || scale.z != width) {
        transform().setLocalScale(Vec3{width, scale.y, width});
    }
}

} // namespace throng
