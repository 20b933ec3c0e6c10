/*
 * Builds whole arenas in an Engine and checks the scenes that result. LevelScene registers the
 * real level files, loads one by number, and compares its objects with the navigation mesh, the
 * floor and the file's own data, in one test after half a minute of simulated frames.
 * BrokenLevelScene registers a scene whose file the reader refuses, and follows the failure from
 * the log line through the return to the menu until the notice is gone. Both fixtures install
 * physics, navigation and the arena templates before a scene is loaded.
 */
#include "arena/BonusSpawner.hpp"
#include "arena/FoodAI.hpp"
#include "arena/Spawner.hpp"
#include "arena/StartOfLevel.hpp"
#include "content/Scenes.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFailure.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/ui/Ui.hpp"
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
        // Capturing comes first, so that lines logged while the systems and levels are registered
        // are caught too.
        engine.log().capture(true);
        installPhysics(engine);
        nav = &installNavigation(engine);
        registerArenaTemplates(engine);
        registerLevels(engine, sourceContentFolder());
    }
    // Needs a loaded level, since the object found is dereferenced unchecked. The order is that of
    // StartOfLevel::spawns, whose first entry serves as home in the path test.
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
    // A true result from loadSceneNow is not enough: a scene whose level file was refused loads as
    // well, as the broken-file tests below show. The reader's messages begin with "level file", so
    // no captured line may contain that.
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
        // A path alone does not prove arrival, so its last point is compared with the goal. Points
        // that are all reached from home are joined to each other through it, which spares testing
        // each pair.
        EXPECT_LT(distance(path->back(), p), 0.5f) << "unreachable: " << p.x << ", " << p.z;
    }
}

TEST_P(LevelScene, FoodSpawnsUnderLevelFoodAndWanders) {
    ASSERT_TRUE(engine.loadSceneNow("Level" + std::to_string(GetParam())));
    // 1800 frames of 1/60 s make 30 s, longer than the longest first wait of a pick-up point.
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
        // The start of the current leg is worked out as pos less the bias: pos (4, 0, 1) with
        // biases 3 and -1 gives (1, 0, 2). A figure that has only just begun a leg is still near
        // that point, so more than half must have moved, not all.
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

// The themes dress every arena with props, patches and trees beyond the fences; none of it
// may touch the match: colliders stand only on the floor, the fences and the obstacle blocks,
// and no prop stands on an obstacle, a spawn point or a food or pick-up spot.
TEST_P(LevelScene, TheLooksAddNoCollidersAndThePropsKeepClearOfThePlay) {
    const int level = GetParam();
    ASSERT_TRUE(engine.loadSceneNow("Level" + std::to_string(level)));
    std::string error;
    const std::optional<LevelData> data =
        loadLevelFile(levelFilePath(sourceContentFolder(), level).string(), error);
    ASSERT_TRUE(data) << error;

    SceneObject* obstacles = engine.find("Obstacles");
    SceneObject* fences = engine.find("Fences");
    ASSERT_TRUE(obstacles && fences);
    std::size_t blocks = 0;
    for (SceneObject* o : engine.allObjects()) {
        // The crowds, the pick-ups and the food standing from the start are the play.
        if (!o->get<Collider>() || o->isDescendantOf(*engine.find("MobSpawns")) ||
            o->isDescendantOf(*engine.find("BonusSpawners")) ||
            o->isDescendantOf(*engine.find("LevelFood"))) {
            continue;
        }
        EXPECT_TRUE(o->parent() == obstacles || o->parent() == fences) << o->name();
        ++blocks;
    }
    // One collider for each obstacle and four for the fences: a level with 12 obstacles must give
    // 16. The count also catches a block that was never built, which the parent check cannot see.
    EXPECT_EQ(blocks, data->obstacles.size() + 4);

    SceneObject* props = engine.find("Props");
    ASSERT_NE(props, nullptr);
    EXPECT_GT(props->childCount(), 0u);
    for (SceneObject* prop : props->children()) {
        for (SceneObject* shape : prop->children()) {
            const Vec3 at = shape->transform().position();
            // Level data is flat, so its y is the world's z. Only the centre of each shape is
            // tested, not its extent.
            const Vec2 p{at.x, at.z};
            for (const ObstacleData& o : data->obstacles) {
                const bool inside = std::abs(p.x - o.at.x) < o.size.x * 0.5f &&
                                    std::abs(p.y - o.at.y) < o.size.y * 0.5f;
                EXPECT_FALSE(inside) << shape->name() << " at " << p.x << ", " << p.y;
            }
            for (const CrowdPointData& c : data->crowds) {
                EXPECT_GT(glm::length(p - c.at), 2.0f) << shape->name();
            }
            for (Vec2 spot : data->food.points) {
                EXPECT_GT(glm::length(p - spot), 1.0f) << shape->name();
            }
            for (Vec2 spot : data->standingFood) {
                EXPECT_GT(glm::length(p - spot), 0.6f) << shape->name();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelScene, ::testing::Range(1, kLevelCount + 1));

// A level file on disk for one test, removed after it.
class LevelFileOnDisk {
  public:
    // The process id in the name keeps test processes that run side by side apart. Two instances
    // alive in one process would share the path.
    explicit LevelFileOnDisk(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("throng-level-" + std::to_string(::getpid()) + ".json")) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a scene reads it.
        std::ofstream(path_) << text;
    }
    ~LevelFileOnDisk() { std::filesystem::remove(path_); }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// An arena whose file is broken, and a menu that only marks that it stands.
class BrokenLevelScene : public ::testing::Test {
  protected:
    // The crowd's name is a number, which the reader refuses. The scene callbacks run when their
    // scene loads, so the EXPECT inside the first one is checked then, not here.
    BrokenLevelScene() : file(R"({"floor": [40, 40], "crowds": [{"at": [0, 0], "crowd": 7}]})") {
        engine.log().capture(true);
        installPhysics(engine);
        installNavigation(engine);
        registerArenaTemplates(engine);
        engine.scenes().add("Broken", [this](Engine& e) {
            EXPECT_FALSE(buildLevelFromFile(e, file.str(), "Broken"));
        });
        engine.scenes().add("Menu", [](Engine& e) { e.createObject("MenuPanel"); });
        engine.scenes().add("Other", [](Engine& e) { e.createObject("OtherPanel"); });
    }
    // Null while no notice is up or it has no children; the text sits on its first child.
    const Text* noticeText() const {
        const SceneObject* notice = engine.find("LevelFailureNotice");
        return notice && !notice->children().empty() ? notice->children().front()->get<Text>()
                                                     : nullptr;
    }
    // Rounds up to whole frames of 0.1 s: 0.25 would take three.
    void runSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            engine.frame(0.1f);
        }
    }
    // Declared before the engine, so it is destroyed after it and the file outlasts the scenes
    // that read it.
    LevelFileOnDisk file;
    Engine engine;
};

TEST_F(BrokenLevelScene, OpensNoArenaAndTheMenuComesBackWithTheReasonOnScreen) {
    ASSERT_TRUE(engine.loadSceneNow("Broken"));
    ASSERT_FALSE(engine.log().captured().empty());
    const std::string& line = engine.log().captured().front();
    EXPECT_NE(line.find(file.str()), std::string::npos) << line;
    EXPECT_NE(line.find("crowds[0].crowd"), std::string::npos) << line;
    EXPECT_NE(line.find("Broken does not open"), std::string::npos) << line;
    // Nothing of a match: no crowd points, no leaderboard, no food.
    for (const char* name : {"Arena", "TopManager", "MobSpawns", "LevelFood", "FoodSpawners"}) {
        EXPECT_EQ(engine.find(name), nullptr) << name;
    }
    const LevelFailure* failure = LevelFailure::find(engine);
    ASSERT_NE(failure, nullptr);
    // rfind with position 0 tests for a prefix: the logged line must start with the stored
    // message.
    EXPECT_EQ(line.rfind(failure->message, 0), 0u) << failure->message;

    // The test itself asks for no scene here; the failed one has to bring the menu back within two
    // frames.
    engine.frame(0.1f);
    engine.frame(0.1f);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    EXPECT_NE(engine.find("MenuPanel"), nullptr);
    const Text* text = noticeText();
    ASSERT_NE(text, nullptr);
    // failure was found before the scene changed and is read again here, so LevelFailure has to
    // survive the change to the menu.
    EXPECT_NE(text->text.find(failure->message), std::string::npos) << text->text;

    runSeconds(LevelFailure::kShownFor + 0.5f);
    EXPECT_EQ(engine.find("LevelFailureNotice"), nullptr);
    EXPECT_EQ(LevelFailure::find(engine), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
}

TEST_F(BrokenLevelScene, TheNextSceneTakesTheReasonAwayAndIsNotSentBack) {
    ASSERT_TRUE(engine.loadSceneNow("Broken"));
    runSeconds(0.5f);
    ASSERT_NE(noticeText(), nullptr);
    ASSERT_TRUE(engine.loadScene("Other"));
    runSeconds(0.5f);
    EXPECT_EQ(engine.activeSceneName(), "Other");
    EXPECT_EQ(engine.find("LevelFailureNotice"), nullptr);
    EXPECT_EQ(LevelFailure::find(engine), nullptr);
}

} // namespace
} // namespace throng::testing
