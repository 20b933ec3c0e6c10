#include "tests/game/ai/AiFixture.hpp"

#include "content/Scenes.hpp"
#include "crowd/GameController.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "hud/Mass.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"

#include <atomic>
#include <string>
#include <unistd.h>

namespace throng::testing {

namespace {

std::filesystem::path freshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("throng-ai-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A leader figure whose right hand sits at its children 1, 3, 0, like the catalogue's.
SceneObject& buildTestSkin(Engine& engine, const std::string& name) {
    SceneObject& root = engine.createObject(name);
    root.add<Animator>();
    engine.createObject("Legs", &root);
    SceneObject& body = engine.createObject("Body", &root);
    for (const char* bone : {"Head", "ArmL", "Torso", "ArmR"}) {
        engine.createObject(bone, &body);
    }
    engine.createObject("RightHand", body.child(3));
    return root;
}

SceneObject& buildTestMinion(Engine& engine) {
    SceneObject& root = engine.createObject("TestMinion");
    root.setTag("Minion");
    root.add<Rigidbody>();
    root.add<SphereCollider>().setRadius(0.2f);
    return root;
}

void registerTestCatalogue(Engine& engine) {
    engine.templates().add(
        "test/Ninja", [](Engine& e) -> SceneObject& { return buildTestSkin(e, "Ninja_Leader"); });
    engine.templates().add(
        "test/Pirate", [](Engine& e) -> SceneObject& { return buildTestSkin(e, "Pirate_Leader"); });
    engine.templates().add("test/Minion", buildTestMinion);
    engine.templates().add("test/Aura", [](Engine& e) -> SceneObject& {
        SceneObject& aura = e.createObject("Aura");
        e.createObject("Sparks", &aura);
        return aura;
    });
    engine.templates().add("test/Sword",
                           [](Engine& e) -> SceneObject& { return e.createObject("Sword"); });
    // A marker that stays where it is put.
    engine.templates().add("test/Point",
                           [](Engine& e) -> SceneObject& { return e.createObject("Point"); });
}

} // namespace

AiFixture::AiFixture() : dataDir(freshDataDir()) {
    Engine::Options options;
    options.dataFolder = DataFolder(dataDir);
    engine = std::make_unique<Engine>(std::move(options));
    installPhysics(*engine);
    installNavigation(*engine);
    registerCrowdTemplates(*engine);
    registerAiTemplates(*engine);
    registerTestCatalogue(*engine);

    engine->build([&] {
        SceneObject& floor = engine->createObject("Floor");
        floor.add<Ground>().halfExtents = Vec2{40.0f, 40.0f};

        SceneObject& managerObject = engine->createObject("GameManager");
        manager = &managerObject.add<GameManager>();
        manager->skinmodels = {Template{"test/Ninja"}, Template{"test/Pirate"}};
        manager->skinmobmodels = {Template{"test/Minion"}, Template{"test/Minion"}};
        manager->IconList = {Texture{"icons/ninja"}, Texture{"icons/pirate"}};
        manager->effmodels = {Template{"test/Aura"}};
        manager->wepmodels = {Template{"test/Sword"}};
        manager->timeLeft = 600.0f;

        board = &engine->createObject("TopManager").add<PlayerList>();
        food = &engine->createObject("LevelFood");
    });
    // The floor came after the backend, so the mesh is made again with it.
    engine->system<NavigationWorld>()->rebuild();
}

AiFixture::~AiFixture() {
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

AIController& AiFixture::spawnAi(Vec3 at, bool still, const char* path) {
    SceneObject* root = engine->instantiate(Template{path}, at, Quat{1, 0, 0, 0});
    EXPECT_NE(root, nullptr) << path;
    AIController& crowd = *root->get<AIController>();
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
        SceneObject& leader = engine->createObject("Leader", &root);
        leader.setTag("Player");
        leader.add<CapsuleCollider>().setRadius(0.45f);
        engine->createObject("Minions", &root);
        giveMinions(controller, minionCount);
        return &controller;
    });
}

SceneObject& AiFixture::addFood(Vec3 at) {
    return *engine->build([&] {
        SceneObject& figure = engine->createObject("Food", food);
        figure.setTag("Food");
        figure.transform().setPosition(at);
        figure.add<SphereCollider>().setRadius(0.3f);
        return &figure;
    });
}

namespace {
void addPlainMinions(Engine& engine, SceneObject& container, std::vector<Ref<SceneObject>>& list,
                     int count) {
    for (int i = 0; i < count; ++i) {
        list.push_back(engine.createObject("Minion", &container).ref());
    }
}
} // namespace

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
    const double until = engine->time().time + seconds - 1e-6;
    while (engine->time().time < until) {
        engine->frame(dt);
    }
}

} // namespace throng::testing
