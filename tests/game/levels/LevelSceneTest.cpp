#include "arena/BonusSpawner.hpp"
#include "arena/FoodAI.hpp"
#include "arena/Spawner.hpp"
#include "arena/StartOfLevel.hpp"
#include "content/Scenes.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "hud/PlayerList.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace throng::testing {
namespace {

// An arena built from its file with physics and navigation, and the arena's own templates
// (food, pick-ups), but no crowd templates: the spawn points stay empty.
class LevelScene : public ::testing::TestWithParam<int> {
  protected:
    LevelScene() {
        engine.log().capture(true);
        installPhysics(engine);
        nav = &installNavigation(engine);
        registerArenaTemplates(engine);
        registerLevels(engine, sourceContentFolder());
    }
    std::vector<SceneObject*> spawnPoints() const {
        std::vector<SceneObject*> points;
        for (const auto& p : engine.find("MobSpawns")->get<StartOfLevel>()->spawns) {
            points.push_back(p.get());
        }
        return points;
    }
    Engine engine;
    NavigationWorld* nav = nullptr;
};

TEST_P(LevelScene, BuildsItsMeshAndEverySpawnPointStandsOnItAndReachesTheOthers) {
    const std::string scene = "Level" + std::to_string(GetParam());
    ASSERT_TRUE(engine.loadSceneNow(scene));
    for (const std::string& line : engine.log().captured()) {
        EXPECT_EQ(line.find("level file"), std::string::npos) << line;
    }
    ASSERT_TRUE(nav->hasMesh());
    EXPECT_GT(nav->polygonCount(), 0u);
    for (const char* name : {"TopManager", "MobSpawns", "LevelFood", "Light"}) {
        EXPECT_NE(engine.find(name), nullptr) << name;
    }
    EXPECT_NE(engine.find("TopManager")->get<PlayerList>(), nullptr);
    const auto& start = *engine.find("MobSpawns")->get<StartOfLevel>();
    EXPECT_EQ(start.players.size(), start.spawns.size());

    std::vector<Vec3> points;
    for (SceneObject* p : spawnPoints()) {
        points.push_back(p->transform().position());
    }
    for (SceneObject* o : engine.allObjects()) {
        if (o->get<Spawner>() || o->get<BonusSpawner>()) {
            points.push_back(o->transform().position());
        }
    }
    const Vec3 home = points.front();
    for (const Vec3& p : points) {
        EXPECT_TRUE(nav->isOnNavMesh(p)) << p.x << ", " << p.z;
        const auto path = nav->findPath(home, p);
        ASSERT_TRUE(path) << p.x << ", " << p.z;
        EXPECT_LT(distance(path->back(), p), 0.5f) << "unreachable: " << p.x << ", " << p.z;
    }
}

TEST_P(LevelScene, FoodSpawnsUnderLevelFoodAndWanders) {
    ASSERT_TRUE(engine.loadSceneNow("Level" + std::to_string(GetParam())));
    for (int i = 0; i < 60 * 30; ++i) {
        engine.frame(1.0f / 60.0f);
    }
    SceneObject* levelFood = engine.find("LevelFood");
    const std::vector<SceneObject*> food = engine.findAllWithTag("Food");
    ASSERT_GT(food.size(), 0u);
    const auto* ground = engine.find("Floor")->get<Ground>();
    int moved = 0;
    for (SceneObject* figure : food) {
        EXPECT_EQ(figure->parent(), levelFood);
        const Vec3 at = figure->transform().position();
        EXPECT_TRUE(ground->covers(at.x, at.z)) << at.x << ", " << at.z;
        const FoodAI* ai = figure->get<FoodAI>();
        ASSERT_NE(ai, nullptr);
        const Vec3 legStart = ai->pos - Vec3{ai->biasX, 0.0f, ai->biasZ};
        moved += distance(at, legStart) > 0.05f ? 1 : 0;
    }
    EXPECT_GT(moved, static_cast<int>(food.size()) / 2);
    // Every pick-up point has had its first wait (at most 25 s) and nobody collects.
    for (SceneObject* o : engine.allObjects()) {
        if (const auto* bonus = o->get<BonusSpawner>()) {
            EXPECT_TRUE(bonus->CurBonus) << o->name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelScene, ::testing::Range(1, kLevelCount + 1));

TEST(LevelScene, ABrokenFileIsReportedAndTheArenaOpensBare) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("throng-broken-level-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"floor": [40, 40], "crowds": [{"at": [0, 0], "crowd": 7}]})";
    Engine engine;
    installPhysics(engine);
    NavigationWorld& nav = installNavigation(engine);
    engine.scenes().add("Broken",
                        [&](Engine& e) { buildLevelFromFile(e, path.string(), "Broken"); });
    engine.log().capture(true);
    ASSERT_TRUE(engine.loadSceneNow("Broken"));
    std::filesystem::remove(path);

    ASSERT_FALSE(engine.log().captured().empty());
    const std::string& line = engine.log().captured().front();
    EXPECT_NE(line.find(path.string()), std::string::npos) << line;
    EXPECT_NE(line.find("crowds[0].crowd"), std::string::npos) << line;
    EXPECT_TRUE(nav.hasMesh());
    for (const char* name : {"TopManager", "MobSpawns", "LevelFood"}) {
        EXPECT_NE(engine.find(name), nullptr) << name;
    }
}

} // namespace
} // namespace throng::testing
