#include "arena/Food.hpp"
#include "arena/FoodAI.hpp"
#include "content/levels/ArenaParts.hpp"
#include "content/levels/Shapes.hpp"
#include "crowd/AnimControl.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/LookOnly.hpp"

#include <array>

namespace throng {

namespace {

constexpr float kFigureRadius = 0.3f;
constexpr float kFigureHeight = 1.3f;
constexpr float kFoodDrag = 3.0f;
constexpr Color kSkin{0.96f, 0.8f, 0.66f, 1.0f};
constexpr Color kTrousers{0.25f, 0.27f, 0.35f, 1.0f};
constexpr Color kBone{0.93f, 0.91f, 0.84f, 1.0f};
// Food must read apart from the rocks, benches and bushes it walks among, which are about its
// size: it is drawn a little larger (and larger still far out, where a figure is a few pixels
// tall) and stands in a warm spot of light.
constexpr Vec3 kFoodDrawScale{1.2f};
constexpr Vec3 kFoodFarScale{1.35f};
constexpr Color kFoodGlow{1.0f, 0.92f, 0.5f, 0.6f};
constexpr float kFoodGlowRadius = 0.95f;
// Shirts vary from figure to figure so that a crowd of food reads as people. The colour comes
// from the object's creation number, not from the shared random generator, whose draws belong
// to the spawners.
constexpr std::array kShirts{
    Color{0.86f, 0.32f, 0.3f, 1.0f}, Color{0.3f, 0.55f, 0.86f, 1.0f},
    Color{0.95f, 0.78f, 0.3f, 1.0f}, Color{0.45f, 0.75f, 0.4f, 1.0f},
    Color{0.7f, 0.45f, 0.8f, 1.0f},  Color{0.95f, 0.6f, 0.3f, 1.0f},
};

// Hip, waist and neck bones with as few shapes as still read as a walking person: a figure
// stands about 1.3 units tall, a little smaller than a crowd's leader.
void addPersonBones(Engine& engine, SceneObject& root, Color shirt, Color skin, Color legs) {
    SceneObject& body = engine.createObject("Body", &root);
    body.transform().setLocalPosition(Vec3{0.0f, 0.5f, 0.0f});
    addShape(engine, body, "Torso", Mesh::Capsule, Vec3{0.0f, 0.22f, 0.0f},
             Vec3{0.4f, 0.55f, 0.28f}, shirt);
    addShape(engine, body, "Head", Mesh::Sphere, Vec3{0.0f, 0.66f, 0.0f}, Vec3{0.32f}, skin);
    for (const auto& [name, x] : {std::pair{"LegL", -0.1f}, std::pair{"LegR", 0.1f}}) {
        SceneObject& leg = engine.createObject(name, &root);
        leg.transform().setLocalPosition(Vec3{x, 0.5f, 0.0f});
        addShape(engine, leg, std::string(name) + "Shape", Mesh::Capsule, Vec3{0.0f, -0.25f, 0.0f},
                 Vec3{0.14f, 0.5f, 0.14f}, legs);
    }
}

} // namespace

SceneObject& buildFoodHuman(Engine& engine) {
    SceneObject& root = engine.createObject("Human");
    root.setTag("Food");
    // Food is always on the move, so it walks from the start.
    root.add<Animator>().play("Walk");
    // Floor friction: once its leg's push stops, a figure comes to rest instead of sliding on.
    root.add<Rigidbody>().drag = kFoodDrag;
    auto& shape = root.add<CapsuleCollider>();
    shape.setRadius(kFigureRadius);
    shape.height = kFigureHeight;
    shape.center = Vec3{0.0f, kFigureHeight * 0.5f, 0.0f};
    auto& agent = root.add<NavAgent>();
    agent.steering = NavAgent::Steering::Simple;
    agent.speed = 1.0f;
    agent.acceleration = 8.0f;
    agent.angularSpeed = 240.0f;
    agent.stoppingDistance = 0.2f;
    agent.radius = kFigureRadius;
    root.add<FoodAI>();
    root.add<Food>();
    const Color shirt = kShirts[root.serial() % kShirts.size()];
    addPersonBones(engine, root, shirt, kSkin, kTrousers);
    auto& drawn = root.add<DrawScale>();
    drawn.scale = kFoodDrawScale;
    drawn.farScale = kFoodFarScale;
    auto& glow = root.add<FloorGlow>();
    glow.color = kFoodGlow;
    glow.radius = kFoodGlowRadius;
    return root;
}

SceneObject& buildSkeletonMinion(Engine& engine) {
    SceneObject& root = engine.createObject("SkeletonMinion");
    root.setTag("Minion");
    root.add<Animator>();
    root.add<Rigidbody>();
    root.add<CapsuleCollider>().setRadius(kFigureRadius);
    auto& anim = root.add<AnimControl>();
    anim.RigidbodyObject = root.ref();
    anim.animating = root.ref();
    addPersonBones(engine, root, kBone, kBone, kBone);
    // Dark eye holes make the bone-white figure read as a skeleton.
    SceneObject* head = root.childAt({0, 1});
    for (float x : {-0.3f, 0.3f}) {
        addShape(engine, *head, "Eye", Mesh::Sphere, Vec3{x, 0.1f, 0.42f}, Vec3{0.28f},
                 Color{0.1f, 0.08f, 0.1f, 1.0f}, false);
    }
    return root;
}

} // namespace throng
