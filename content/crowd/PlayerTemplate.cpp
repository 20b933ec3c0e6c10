#include "content/crowd/PlayerTemplate.hpp"

#include "content/crowd/PlayerParts.hpp"
#include "crowd/AnimControl.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "hud/Mass.hpp"

namespace throng {

namespace {

constexpr float kLeaderRadius = 0.45f;
constexpr float kRingRadius = 1.5f;

// The ring under the crowd: its trigger is the crowd's reach, where food is eaten and AI crowds
// are met, widened while the band grows. It has no body of its own, so what it touches reaches
// the controller on the root through the root's body.
SceneObject& buildRing(Engine& engine, SceneObject& root) {
    SceneObject& ring = engine.createObject("Circle", &root);
    ring.transform().setLocalPosition(Vec3{0.0f, 0.02f, 0.0f});
    auto& reach = ring.add<CapsuleCollider>();
    reach.setRadius(kRingRadius);
    reach.setTrigger(true);
    // The picture sits on a child: a collider's outline scales with its object, so the ring
    // itself keeps unit scale and its radius means what it says.
    SceneObject& look = engine.createObject("RingLook", &ring);
    look.transform().setLocalScale(Vec3{2.0f * kRingRadius, 1.0f, 2.0f * kRingRadius});
    auto& sprite = look.add<SpriteRenderer>();
    sprite.sprite = Texture{"ui/ring"};
    sprite.color = Color{1.0f, 1.0f, 1.0f, 0.7f};
    return ring;
}

// Worn over the crowd while it leads the leaderboard.
SceneObject& buildMedal(Engine& engine, SceneObject& root) {
    SceneObject& medal = engine.createObject("Medal", &root);
    medal.transform().setLocalPosition(Vec3{0.0f, 2.6f, 0.0f});
    medal.transform().setLocalScale(Vec3{0.5f, 0.35f, 0.5f});
    auto& crown = medal.add<MeshRenderer>();
    crown.mesh = Mesh::Cone;
    crown.color = Color{1.0f, 0.8f, 0.15f, 1.0f};
    medal.setActive(false);
    return medal;
}

} // namespace

// The crowd root is the leader's body: its rigid body is what steering drives, so the camera
// hung under the root follows the leader without code, and "the crowd's position" (where new
// minions appear) is always the leader's. Minions live under the minion container with rigid
// bodies of their own, so the physics moves each of them in world space.
SceneObject& buildPlayerCrowd(Engine& engine) {
    SceneObject& root = engine.createObject("Player");
    root.setTag("GameController");
    auto& controller = root.add<GameController>();
    auto& badge = root.add<Mass>();
    root.add<Rigidbody>();
    controller.player = root.ref();

    // The leader holder turns toward the touched point and carries the leader's solid body,
    // which is also the collider that pick-ups and other crowds touch.
    SceneObject& holder = engine.createObject("Leader", &root);
    holder.setTag("Player");
    auto& body = holder.add<CapsuleCollider>();
    body.setRadius(kLeaderRadius);
    auto& anim = holder.add<AnimControl>();
    anim.RigidbodyObject = root.ref();
    controller.mainminion = holder.ref();
    buildLeaderChildren(engine, holder, controller);

    engine.createObject("Minions", &root);
    controller.Circle = buildRing(engine, root).ref();
    buildPlayerCamera(engine, root, controller);
    badge.medal = buildMedal(engine, root).ref();

    controller.speed = 6.0f;
    controller.mass = 1;
    controller.scales = {Vec3{2.0f}, Vec3{0.5f}};
    controller.foodclip = Sound{"food"};
    controller.killinfoclip = Sound{"killinfo"};
    return root;
}

} // namespace throng
