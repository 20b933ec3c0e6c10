#include "ai/AIController.hpp"
#include "arena/EmptyScript.hpp"
#include "content/Scenes.hpp"
#include "content/crowd/CrowdParts.hpp"
#include "crowd/AnimControl.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "hud/Mass.hpp"

#include <string>

namespace throng {

namespace {

constexpr const char* kMarkerPath = "AIPrefab/Marker";

constexpr float kRingRadius = 1.5f;
constexpr Vec3 kLeaderBodySize{0.8f, 1.8f, 0.8f};

// What sets one AI crowd apart from another: how it starts and how it moves.
struct CrowdTuning {
    const char* path;
    int mass;
    float speed;
    float acceleration;
    // Seconds the crowd feeds before its first choice between hunting and feeding.
    float calmFor = 0.0f;
};

// Later levels list the quicker crowds. Every crowd starts at the player's mass: one that
// starts ahead kills a crowd with no minions on its first touch, before the player has had a
// chance to eat. Crowd0 walks at little more than half the player's pace: the first levels
// field mostly such crowds, so that a newcomer's first minute goes on eating, not on being
// chased down by a crowd that got to the food first.
constexpr CrowdTuning kCrowds[] = {
    {"AIPrefab/Crowd0", 1, 3.5f, 6.0f},
    {"AIPrefab/Crowd1", 1, 4.5f, 8.0f},
    {"AIPrefab/Crowd2", 1, 5.0f, 8.0f},
    {"AIPrefab/Crowd3", 1, 5.5f, 10.0f},
    {"AIPrefab/Crowd4", 1, 6.0f, 12.0f},
    {"AIPrefab/Crowd5", 1, 5.5f, 12.0f},
    // Slower than Crowd0, and it only feeds until its first choice, 25 to 35 seconds in: the
    // first level's kind, where a newcomer who looks twice before every move still eats first.
    {"AIPrefab/Grazer", 1, 2.5f, 5.0f, 20.0f},
};

// The point an idle crowd roams after: it drifts on its own and stands apart from the crowd.
SceneObject& buildMarker(Engine& engine) {
    SceneObject& marker = engine.createObject("AIMarker");
    marker.add<EmptyScript>();
    return marker;
}

// The leader holder: the solid body other crowds touch (tagged "Enemy"), and the walk and idle
// control of the skin copy the controller places under it. It gets exactly two children here,
// so that the skin copy becomes its child 2 and the hand bone lies at 2, 1, 3, 0.
SceneObject& buildLeaderHolder(Engine& engine, SceneObject& root, AIController& controller,
                               Mass& badge) {
    SceneObject& holder = engine.createObject("Leader", &root);
    holder.setTag("Enemy");
    auto& body = holder.add<BoxCollider>();
    body.size = kLeaderBodySize;
    body.center = Vec3{0.0f, kLeaderBodySize.y * 0.5f, 0.0f};
    auto& anim = holder.add<AnimControl>();
    anim.RigidbodyObject = root.ref();

    SceneObject& point = engine.createObject("ModelPoint", &holder);
    controller.modelpoint = point.ref();
    badge.medal = buildCrowdMedal(engine, holder).ref();
    return holder;
}

SceneObject& buildAiCrowd(Engine& engine, const CrowdTuning& tuning) {
    SceneObject& root = engine.createObject("AICrowd");
    root.setTag("GameController");
    auto& controller = root.add<AIController>();
    auto& badge = root.add<Mass>();
    auto& agent = root.add<NavAgent>();
    agent.steering = NavAgent::Steering::Crowd;
    agent.speed = tuning.speed;
    agent.acceleration = tuning.acceleration;
    // Under half a unit, so that the crowd really reaches the rounded spot of its marker.
    agent.stoppingDistance = 0.3f;
    agent.angularSpeed = 360.0f;
    agent.radius = 0.5f;
    // The agent places the root; the body only carries the crowd's colliders along.
    root.add<Rigidbody>().setKinematic(true);

    buildLeaderHolder(engine, root, controller, badge);
    engine.createObject("Minions", &root);
    controller.Circle = buildCrowdRing(engine, root, kRingRadius).ref();

    controller.player = root.ref();
    controller.mass = tuning.mass;
    controller.calmFor = tuning.calmFor;
    controller.empty = Template{kMarkerPath};
    return root;
}

} // namespace

void registerAiTemplates(Engine& engine) {
    engine.templates().add(kMarkerPath, buildMarker);
    for (const CrowdTuning& tuning : kCrowds) {
        engine.templates().add(
            tuning.path, [tuning](Engine& e) -> SceneObject& { return buildAiCrowd(e, tuning); });
    }
    // The plain crowd, for levels that do not pick a tuning.
    engine.templates().add("AIPrefab/AI",
                           [](Engine& e) -> SceneObject& { return buildAiCrowd(e, kCrowds[1]); });
}

} // namespace throng
