#include "content/crowd/CrowdParts.hpp"

#include "content/crowd/CrowdLooks.hpp"
#include "crowd/ReachRing.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/MeshRenderer.hpp"

namespace throng {

SceneObject& buildCrowdRing(Engine& engine, SceneObject& root, float radius) {
    SceneObject& ring = engine.createObject("Circle", &root);
    ring.transform().setLocalPosition(Vec3{0.0f, 0.02f, 0.0f});
    auto& reach = ring.add<CapsuleCollider>();
    reach.setRadius(radius);
    reach.setTrigger(true);
    // The picture sits on a child: a collider's outline scales with its object, so the ring
    // itself keeps unit scale and its radius means what it says.
    SceneObject& look = engine.createObject("RingLook", &ring);
    look.transform().setLocalScale(Vec3{2.0f * radius, 1.0f, 2.0f * radius});
    auto& sprite = look.add<SpriteRenderer>();
    sprite.sprite = Texture{kCrowdRingTexture};
    sprite.color = Color{1.0f, 1.0f, 1.0f, 0.7f};
    look.add<ReachRing>();
    return ring;
}

SceneObject& buildCrowdMedal(Engine& engine, SceneObject& parent) {
    SceneObject& medal = engine.createObject("Medal", &parent);
    medal.transform().setLocalPosition(Vec3{0.0f, 2.6f, 0.0f});
    medal.transform().setLocalScale(Vec3{0.5f, 0.35f, 0.5f});
    auto& crown = medal.add<MeshRenderer>();
    crown.mesh = Mesh::Crown;
    crown.color = Color{1.0f, 0.78f, 0.1f, 1.0f};
    medal.setActive(false);
    return medal;
}

} // namespace throng
