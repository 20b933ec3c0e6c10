#include "tests/game/ai/AiFixture.hpp"

#include "content/Scenes.hpp"
#include "crowd/GameController.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "hud/Mass.hpp"

#include <vector>

namespace throng::testing {

namespace {

// The pirate's skin has a colour of its own, the ninja's none: an AI crowd keeps its drawn one.
const std::vector<TestSkin> kSkins{{"Ninja_Leader", "icons/ninja"},
                                   {"Pirate_Leader", "icons/pirate", kPirateColour}};

} // namespace

// The engine is made from dataDir's path, so the class must declare dataDir before engine: members
// are initialised in declaration order and destroyed in reverse.
AiFixture::AiFixture() : engine(makeTestEngine(dataDir.path(), Backends::PhysicsAndNavigation)) {
    registerCrowdTemplates(*engine);
    registerAiTemplates(*engine);
    registerTestCatalogue(*engine, kSkins);
    // A marker that stays where it is put.
    engine->templates().add("test/Point",
                            [](Engine& e) -> SceneObject& { return e.createObject("Point"); });

    engine->build([&] {
        addFloor(*engine, Vec2{40.0f, 40.0f});
        manager = &addGameManager(*engine, kSkins, 600.0f);
        board = &addLeaderboard(*engine);
        food = &engine->createObject("LevelFood");
    });
    // The floor came after the backend, so the mesh is made again with it.
    engine->system<NavigationWorld>()->rebuild();
}

AIController& AiFixture::spawnAi(Vec3 at, bool still, const char* path) {
    SceneObject* root = engine->instantiate(Template{path}, at, Quat{1, 0, 0, 0});
    EXPECT_NE(root, nullptr) << path;
    AIController& crowd = *root->get<AIController>();
    // Set before the first frame, when the crowd makes its marker. The template's own marker
    // roams, which would upset tests that place the marker and compare positions.
    crowd.empty = Template{"test/Point"};
    if (still) {
        root->get<NavAgent>()->setEnabled(false);
    }
    return crowd;
}

GameController& AiFixture::spawnPlayer(Vec3 at, int mass, int minionCount) {
    return *engine->build([&] {
        SceneObject& root = engine->createObject("PlayerStandIn");
        root.setTag("GameController");
        root.transform().setPosition(at);
        auto& controller = root.add<GameController>();
        controller.setEnabled(false);
        controller.mass = mass;
        root.add<Mass>();
        // Leader has to be created before Minions, since touchOf reads child 0 and giveMinions
        // child 1. The giveMinions call below also needs the container to exist already.
        SceneObject& leader = engine->createObject("Leader", &root);
        leader.setTag("Player");
        leader.add<CapsuleCollider>().setRadius(0.45f);
        engine->createObject("Minions", &root);
        giveMinions(controller, minionCount);
        return &controller;
    });
}

SceneObject& AiFixture::addFood(Vec3 at) {
    return addFoodFigure(*engine, *food, at);
}

void AiFixture::giveMinions(AIController& crowd, int count) {
    addPlainMinions(*engine, *crowd.object().child(1), crowd.minions, count);
}

void AiFixture::giveMinions(GameController& crowd, int count) {
    addPlainMinions(*engine, *crowd.object().child(1), crowd.minions, count);
}

Collider& AiFixture::touchOf(AIController& crowd) const {
    return colliderOf(*crowd.object().child(0));
}

Collider& AiFixture::touchOf(GameController& crowd) const {
    return colliderOf(*crowd.object().child(0));
}

Collider& AiFixture::colliderOf(SceneObject& object) const {
    Collider* collider = object.get<Collider>();
    EXPECT_NE(collider, nullptr) << object.name();
    return *collider;
}

void AiFixture::run(float seconds, float dt) {
    runSeconds(*engine, seconds, dt);
}

} // namespace throng::testing
