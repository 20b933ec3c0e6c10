#include "tests/game/crowd/CrowdFixture.hpp"

#include "ai/AIController.hpp"
#include "content/Scenes.hpp"
#include "engine/core/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "hud/Mass.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"

#include <algorithm>
#include <string>
#include <unistd.h>

namespace throng::testing {

namespace {

// One folder per test, named after it, so that parallel test runs never share a save file.
std::filesystem::path freshDataDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    auto dir = std::filesystem::temp_directory_path() /
               ("throng-crowd-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A leader figure whose right hand sits at children 1, 3, 0, like the catalogue's.
SceneObject& buildTestSkin(Engine& engine, const std::string& name) {
    SceneObject& root = engine.createObject(name);
    root.add<Animator>();
    engine.createObject("Hips", &root);
    SceneObject& body = engine.createObject("Body", &root);
    for (const char* bone : {"Head", "ArmL", "LegL", "ArmR"}) {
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
    root.add<Animator>();
    return root;
}

void registerTestCatalogue(Engine& engine) {
    engine.templates().add("test/Skin0",
                           [](Engine& e) -> SceneObject& { return buildTestSkin(e, "Skin0"); });
    engine.templates().add("test/Skin1",
                           [](Engine& e) -> SceneObject& { return buildTestSkin(e, "Skin1"); });
    engine.templates().add("test/Minion", buildTestMinion);
    engine.templates().add("test/Aura", [](Engine& e) -> SceneObject& {
        SceneObject& aura = e.createObject("Aura");
        e.createObject("Sparks", &aura);
        return aura;
    });
    engine.templates().add("test/Sword",
                           [](Engine& e) -> SceneObject& { return e.createObject("Sword"); });
}

} // namespace

CrowdFixture::CrowdFixture() : dataDir(freshDataDir()) {
    Engine::Options options;
    options.dataFolder = DataFolder(dataDir);
    engine = std::make_unique<Engine>(std::move(options));
    installPhysics(*engine);
    registerCrowdTemplates(*engine);
    registerAiTemplates(*engine);
    registerTestCatalogue(*engine);

    engine->build([&] {
        SceneObject& floor = engine->createObject("Floor");
        floor.add<Ground>().halfExtents = Vec2{20.0f, 20.0f};

        SceneObject& managerObject = engine->createObject("GameManager");
        manager = &managerObject.add<GameManager>();
        manager->skinmodels = {Template{"test/Skin0"}, Template{"test/Skin1"}};
        manager->skinmobmodels = {Template{"test/Minion"}, Template{"test/Minion"}};
        manager->IconList = {Texture{"icons/test0"}, Texture{"icons/test1"}};
        manager->effmodels = {Template{"test/Aura"}};
        manager->wepmodels = {Template{"test/Sword"}};
        manager->timeLeft = 90.0f;

        SceneObject& top = engine->createObject("TopManager");
        board = &top.add<PlayerList>();

        // A second crowd, so that the match is not won at once as the last crowd standing.
        SceneObject& rival = engine->createObject("Rival");
        rival.setTag("GameController");
        rival.transform().setPosition(Vec3{40.0f, 0.0f, 40.0f});
        rival.add<Mass>();

        engine->createObject("LevelFood");
    });
}

CrowdFixture::~CrowdFixture() {
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

GameController& CrowdFixture::spawnPlayer(Vec3 at) {
    crowdRoot = engine->instantiate(Template{"PlayerPrefab/Player"}, at, Quat{1, 0, 0, 0});
    crowd = crowdRoot->get<GameController>();
    return *crowd;
}

SceneObject& CrowdFixture::addMinionAt(Vec3 at) {
    SceneObject* minion = engine->instantiate(Template{"test/Minion"}, at, Quat{1, 0, 0, 0},
                                              crowd->minionContainer());
    crowd->addMinion(*minion);
    return *minion;
}

namespace {
void addPlainMinions(Engine& engine, SceneObject& container, std::vector<Ref<SceneObject>>& list,
                     int count) {
    for (int i = 0; i < count; ++i) {
        list.push_back(engine.createObject("Minion", &container).ref());
    }
}
} // namespace

void CrowdFixture::giveMinions(GameController& crowd, int count) {
    addPlainMinions(*engine, *crowd.minionContainer(), crowd.minions, count);
}

void CrowdFixture::giveMinions(AIController& crowd, int count) {
    addPlainMinions(*engine, *crowd.object().child(1), crowd.minions, count);
}

AIController& CrowdFixture::spawnStandIn(Vec3 at, int mass, int minionCount,
                                         const std::string& leaderName) {
    return *engine->build([&] {
        SceneObject& root = engine->createObject("AIStandIn");
        root.setTag("GameController");
        root.transform().setPosition(at);
        auto& controller = root.add<AIController>();
        controller.setEnabled(false);
        controller.mass = mass;
        controller.TopManager = board->object().ref();
        root.add<Mass>();
        SceneObject& holder = engine->createObject("Leader", &root);
        holder.setTag("Enemy");
        holder.add<BoxCollider>().size = Vec3{0.8f, 1.8f, 0.8f};
        SceneObject& figure = engine->createObject(leaderName, &holder);
        figure.add<Animator>();
        controller.mainminion = figure.ref();
        engine->createObject("Minions", &root);
        giveMinions(controller, minionCount);
        return &controller;
    });
}

Collider& CrowdFixture::enemyTouch(AIController& crowd) const {
    Collider* collider = crowd.object().child(0)->get<Collider>();
    EXPECT_NE(collider, nullptr);
    return *collider;
}

SceneObject& CrowdFixture::addFood(Vec3 at) {
    return *engine->build([&] {
        SceneObject& figure = engine->createObject("Food", engine->find("LevelFood"));
        figure.setTag("Food");
        figure.transform().setPosition(at);
        figure.add<SphereCollider>().setRadius(0.3f);
        return &figure;
    });
}

void CrowdFixture::run(float seconds, float dt) {
    const double until = engine->time().time + seconds - 1e-6;
    while (engine->time().time < until) {
        engine->frame(dt);
    }
}

void CrowdFixture::touch(Vec3 world) {
    Camera* camera = crowd->cam.get();
    ASSERT_NE(camera, nullptr);
    const Vec3 screen = camera->worldToScreenPoint(world);
    engine->input().pointerDown(Vec2{screen.x, screen.y});
}

Rigidbody& CrowdFixture::leaderBody() const {
    return bodyOf(*crowdRoot);
}

Rigidbody& CrowdFixture::bodyOf(SceneObject& object) const {
    Rigidbody* body = object.get<Rigidbody>();
    EXPECT_NE(body, nullptr) << object.name();
    return *body;
}

} // namespace throng::testing
