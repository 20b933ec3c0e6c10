#include "content/crowd/PlayerTemplate.hpp"

#include "content/crowd/CrowdLooks.hpp"
#include "content/crowd/CrowdParts.hpp"
#include "content/crowd/PlayerParts.hpp"
#include "crowd/AnimControl.hpp"
#include "crowd/GameController.hpp"
#include "crowd/PlayerMark.hpp"
#include "crowd/PowerLook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/LookOnly.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "hud/Mass.hpp"

namespace throng {

namespace {

constexpr float kLeaderRadius = 0.45f;
constexpr float kRingRadius = 1.5f;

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

    SceneObject& minions = engine.createObject("Minions", &root);
    SceneObject& ring = buildCrowdRing(engine, root, kRingRadius);
    controller.Circle = ring.ref();
    // A power at work paints the whole crowd in its colour.
    auto& powerLook = root.add<PowerLook>();
    powerLook.figures = {Ref<Tint>(&holder.add<Tint>()), Ref<Tint>(&minions.add<Tint>())};
    powerLook.ring = Ref<Tint>(&ring.add<Tint>());
    // The arrow that says which crowd is the player's, wherever the camera stands.
    root.add<PlayerMark>().texture = Texture{kPlayerMarkTexture};
    buildPlayerCamera(engine, root, controller);
    badge.medal = buildCrowdMedal(engine, root).ref();

    // The pace, the starting mass and the powers' scales are the controller's own defaults.
    controller.foodclip = Sound{"food"};
    controller.killinfoclip = Sound{"killinfo"};
    return root;
}

} // namespace throng
