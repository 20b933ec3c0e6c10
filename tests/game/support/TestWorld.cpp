/*
 * Builds small arenas for the game's tests out of plain figures made in code. A test usually makes
 * a folder, puts an engine on it, registers the catalogue and then adds the floor, the manager and
 * whatever else it needs. The catalogue and the game manager meet only through template paths: one
 * registers a builder under a path, the other lists the same path. runSeconds() then moves the
 * finished arena forward frame by frame.
 */
#include "tests/game/support/TestWorld.hpp"

#include "crowd/CrowdColour.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <system_error>
#include <unistd.h>

namespace throng::testing {

namespace {

// Works only while a test is running, since GoogleTest has no current test info otherwise.
// Parameterised tests have slashes in their names, which would turn one folder name into nested
// folders.
std::string currentTestName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

SceneObject& buildTestSkin(Engine& engine, const TestSkin& skin) {
    SceneObject& root = engine.createObject(skin.leader);
    root.add<Animator>();
    if (skin.colour) {
        root.add<CrowdColour>().color = *skin.colour;
    }
    // The order of the children matters: Legs comes first and Body second, and ArmR is the fourth
    // bone, so body.child(3) below is the arm that carries the right hand. A bone added before it
    // would move the hand to another limb.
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
    root.add<Animator>();
    return root;
}

// The one place where a skin's path is formed, so the catalogue and the manager cannot disagree:
// leader "Fox" gives "test/Fox".
Template skinTemplate(const TestSkin& skin) {
    return Template{"test/" + skin.leader};
}

} // namespace

TestFolder::TestFolder()
    : path_(std::filesystem::temp_directory_path() /
            ("throng-" + std::to_string(::getpid()) + "-" + currentTestName())) {
    // Clears the folder first, so a leftover from an earlier process with the same id cannot bring
    // an old save file into the test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<Engine> makeTestEngine(const std::filesystem::path& dataFolder, Backends backends) {
    Engine::Options options;
    options.dataFolder = DataFolder(dataFolder);
    auto engine = std::make_unique<Engine>(std::move(options));
    // PhysicsAndNavigation passes both checks, so physics goes in first and navigation after it.
    if (backends != Backends::None) {
        installPhysics(*engine);
    }
    if (backends == Backends::PhysicsAndNavigation) {
        installNavigation(*engine);
    }
    return engine;
}

void registerTestCatalogue(Engine& engine, const std::vector<TestSkin>& skins) {
    for (const TestSkin& skin : skins) {
        // The builder holds its own copy of the skin, because it can be called long after the
        // caller's list is gone.
        engine.templates().add(skinTemplate(skin).path, [skin](Engine& e) -> SceneObject& {
            return buildTestSkin(e, skin);
        });
    }
    engine.templates().add("test/Minion", buildTestMinion);
    engine.templates().add("test/Aura", [](Engine& e) -> SceneObject& {
        SceneObject& aura = e.createObject("Aura");
        e.createObject("Sparks", &aura);
        return aura;
    });
    engine.templates().add("test/Sword",
                           [](Engine& e) -> SceneObject& { return e.createObject("Sword"); });
}

SceneObject& addFloor(Engine& engine, Vec2 halfExtents) {
    SceneObject& floor = engine.createObject("Floor");
    floor.add<Ground>().halfExtents = halfExtents;
    return floor;
}

GameManager& addGameManager(Engine& engine, const std::vector<TestSkin>& skins, float timeLeft) {
    auto& manager = engine.createObject("GameManager").add<GameManager>();
    // The three lists run in parallel: entry i of each belongs to skin i, so they must grow
    // together.
    for (const TestSkin& skin : skins) {
        manager.skinmodels.push_back(skinTemplate(skin));
        manager.skinmobmodels.push_back(Template{"test/Minion"});
        manager.IconList.push_back(Texture{skin.icon});
    }
    // One aura and one sword, so index 0 is the only valid choice of effect or weapon here.
    manager.effmodels = {Template{"test/Aura"}};
    manager.wepmodels = {Template{"test/Sword"}};
    manager.timeLeft = timeLeft;
    return manager;
}

PlayerList& addLeaderboard(Engine& engine) {
    return engine.createObject("TopManager").add<PlayerList>();
}

SceneObject& addFoodFigure(Engine& engine, SceneObject& container, Vec3 at) {
    // Opens a build of its own, unlike addFloor(), which expects to be called inside one.
    return *engine.build([&] {
        SceneObject& figure = engine.createObject("Food", &container);
        figure.setTag("Food");
        figure.transform().setPosition(at);
        figure.add<SphereCollider>().setRadius(0.3f);
        return &figure;
    });
}

void addPlainMinions(Engine& engine, SceneObject& container, std::vector<Ref<SceneObject>>& list,
                     int count) {
    // Appends to `list` without clearing it. These objects get no tag, body, collider or animator,
    // unlike the catalogue's minion.
    for (int i = 0; i < count; ++i) {
        list.push_back(engine.createObject("Minion", &container).ref());
    }
}

void runSeconds(Engine& engine, float seconds, float dt) {
    // The small margin keeps rounding in the summed time from costing an extra frame. Time moves
    // in whole frames, so 0.3 s in steps of 0.25 s takes two frames and ends at 0.5 s.
    const double until = engine.time().time + seconds - 1e-6;
    while (engine.time().time < until) {
        engine.frame(dt);
    }
}

} // namespace throng::testing
