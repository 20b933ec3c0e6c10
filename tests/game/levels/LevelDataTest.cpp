/*
 * Checks the game's level files and the reader that turns their JSON text into LevelData. Some
 * tests load each level from 1 to kLevelCount out of the source content folder and hold its
 * crowds, spots and sizes against the rules of play. Others feed hand-written text straight to
 * parseLevel and look at the error line or at the values and defaults read. All rest on the same
 * contract: a filled LevelData, or an empty optional with the reason in the string passed in.
 */
#include "content/levels/LevelData.hpp"

#include "content/SourceContent.hpp"
#include "content/levels/LevelFiles.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// One axis is enough: the point is clear once it lies beyond the block's half size plus the margin
// in x or in y. For a block at (3, 4) of size 2 x 5 and margin 1, x must be at least 2 away or y
// at least 3.5, so (5, 4) just passes. Blocks are taken as axis-aligned.
bool clearOf(const ObstacleData& o, Vec2 p, float margin) {
    return std::abs(p.x - o.at.x) >= o.size.x * 0.5f + margin ||
           std::abs(p.y - o.at.y) >= o.size.y * 0.5f + margin;
}

// Every point stands on the floor, away from its edge and from every obstacle.
void expectStandsFree(const LevelData& level, Vec2 p, float margin, const std::string& what) {
    // The floor is centred on the origin, so a floor 40 wide with margin 2 allows x from -18 to
    // 18.
    EXPECT_LE(std::abs(p.x), level.floorSize.x * 0.5f - margin) << what;
    EXPECT_LE(std::abs(p.y), level.floorSize.y * 0.5f - margin) << what;
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        EXPECT_TRUE(clearOf(level.obstacles[i], p, margin)) << what << " in obstacle " << i;
    }
}

LevelData load(int number) {
    std::string error;
    std::optional<LevelData> level =
        loadLevelFile(levelFilePath(sourceContentFolder(), number).string(), error);
    // A failed load is recorded without stopping the test, since gtest's fatal assertions cannot
    // be used in a function that returns a value. The caller goes on with a default LevelData.
    EXPECT_TRUE(level) << error;
    return level.value_or(LevelData{});
}

TEST(LevelFiles, EveryLevelLoadsWithThePlayersPointFirstAndEveryPointFree) {
    for (int n = 1; n <= kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelData level = load(n);
        // The player's crowd against five to nine AI crowds.
        ASSERT_GE(level.crowds.size(), 6u);
        EXPECT_LE(level.crowds.size(), 10u);
        EXPECT_EQ(level.crowds[0].crowd, "PlayerPrefab/Player");
        for (std::size_t i = 1; i < level.crowds.size(); ++i) {
            EXPECT_NE(level.crowds[i].crowd, "PlayerPrefab/Player");
        }
        EXPECT_FALSE(level.food.points.empty());
        EXPECT_FALSE(level.bonus.points.empty());
        // A first wait of spawn_time - 10 .. + 2 must not round below zero, or the spot stays
        // empty all match.
        EXPECT_GE(level.food.spawn_time, 10);
        // Stricter than the reader, which accepts 5 here, so a level that parses can still fail.
        EXPECT_GE(level.bonus.spawn_time, 6);
        for (const CrowdPointData& c : level.crowds) {
            expectStandsFree(level, c.at, 2.0f, "crowd point");
        }
        for (Vec2 p : level.food.points) {
            expectStandsFree(level, p, 1.5f, "food spot");
        }
        for (Vec2 p : level.bonus.points) {
            expectStandsFree(level, p, 1.5f, "pick-up spot");
        }
        for (Vec2 p : level.standingFood) {
            expectStandsFree(level, p, 1.0f, "standing food");
        }
    }
}

TEST(LevelFiles, LaterGroupsAreBiggerAndBusier) {
    // Levels 1-3 open first, 4-6 at 15 wins, 7-9 beyond 30.
    float smallestArea[3] = {1e9f, 1e9f, 1e9f};
    float largestArea[3] = {0.0f, 0.0f, 0.0f};
    // The minima start above anything the reader accepts, so the first level replaces them: areas
    // end at 400 x 400 = 160000, food points at 64 and crowds at 10.
    std::size_t fewestSpots[3] = {1000, 1000, 1000};
    std::size_t mostSpots[3] = {0, 0, 0};
    std::size_t fewestCrowds[3] = {1000, 1000, 1000};
    std::size_t mostCrowds[3] = {0, 0, 0};
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelData level = load(n);
        // Integer division makes groups of three: 1 to 3 give 0, 4 to 6 give 1, 7 to 9 give 2. The
        // arrays have three entries, so kLevelCount may not exceed 9 here.
        const int g = (n - 1) / 3;
        const float area = level.floorSize.x * level.floorSize.y;
        smallestArea[g] = std::min(smallestArea[g], area);
        largestArea[g] = std::max(largestArea[g], area);
        fewestSpots[g] = std::min(fewestSpots[g], level.food.points.size());
        mostSpots[g] = std::max(mostSpots[g], level.food.points.size());
        fewestCrowds[g] = std::min(fewestCrowds[g], level.crowds.size());
        mostCrowds[g] = std::max(mostCrowds[g], level.crowds.size());
    }
    for (int g = 0; g < 2; ++g) {
        // The smallest of one group is held against the largest of the group before, so the ranges
        // may not overlap. Only the crowd counts may tie.
        EXPECT_GT(smallestArea[g + 1], largestArea[g]) << "group " << g;
        EXPECT_GT(fewestSpots[g + 1], mostSpots[g]) << "group " << g;
        EXPECT_GE(fewestCrowds[g + 1], mostCrowds[g]) << "group " << g;
    }
}

// A broken file names itself and the first field at fault.
struct BrokenCase {
    const char* text;
    // Part of the message to look for; it may be a position or a reason as well as a field name.
    const char* field;
};
class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, GivesOneLineNamingTheFileAndTheField) {
    std::string error;
    EXPECT_FALSE(parseLevel(GetParam().text, "levels/broken.json", error));
    EXPECT_NE(error.find("levels/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Starts inside an object and closes it, so the text put before it must open the brace and end
// with a comma.
constexpr const char* kGoodTail = R"("crowds": [{"at": [0, 0], "crowd": "PlayerPrefab/Player"}],
    "food": {"spawn_time": 10, "points": [[1, 1]]},
    "bonus": {"spawn_time": 10, "points": [[2, 2]]}})";

// Texts with several faults show the order of the checks: with the floor missing and the crowds
// empty, the floor is named, and a bad obstacle or theme is named before empty or absent crowds.
// An empty food points list is accepted, so that text goes on to fail at the missing bonus. Points
// are bound by half the floor: 21 lies outside the -20 to 20 of a side of 40.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenLevel,
    ::testing::Values(
        BrokenCase{"{\n  \"floor\": [40, 40],\n  \"crowds\": [,]\n}", "line 3, column"},
        BrokenCase{"[1, 2]", "top level"}, BrokenCase{R"({"crowds": []})", "\"floor\" is missing"},
        BrokenCase{R"({"floor": [40], "crowds": []})", "\"floor\" must be a list of 2"},
        BrokenCase{R"({"floor": [40, -1], "crowds": []})", "\"floor[1]\" must be from 10 to 400"},
        BrokenCase{R"({"floor": [40, 40], "crowds": []})", "\"crowds\" must hold at least"},
        BrokenCase{R"({"floor": [40, 40], "crowds": [{"at": [0, "x"], "crowd": "P"}]})",
                   "\"crowds[0].at[1]\" must be a number"},
        BrokenCase{R"({"floor": [40, 40], "crowds": [{"at": [0, 0]}]})",
                   "\"crowds[0].crowd\" is missing"},
        BrokenCase{R"({"floor": [40, 40], "obstacles": [{"kind": "rock", "at": [0, 0],
                   "size": [1, 1]}, {"kind": "lava", "at": [0, 0], "size": [1, 1]}]})",
                   "\"obstacles[1].kind\" names no known obstacle kind"},
        BrokenCase{R"({"floor": [40, 40], "obstacles": {}})", "\"obstacles\" must be a list"},
        BrokenCase{R"({"floor": [40, 40], "theme": "moon", "crowds": []})",
                   "\"theme\" names no arena theme (is \"moon\")"},
        BrokenCase{R"({"floor": [40, 40], "crowds": [{"at": [0, 0], "crowd": "P"}],
                   "food": {"spawn_time": 9.5, "points": []}})",
                   "\"food.spawn_time\" must be a whole number"},
        BrokenCase{R"({"floor": [40, 40], "crowds": [{"at": [0, 0], "crowd": "P"}],
                   "food": {"spawn_time": 10, "points": []}})",
                   "\"bonus\" is missing"},
        BrokenCase{R"({"floor": [40, 40], "crowds": [{"at": [0, 0], "crowd": "P"}],
                   "food": {"spawn_time": 10, "points": [], "standing": [[1, 1], [0, 21]]}})",
                   "\"food.standing[1][1]\" must be from -20 to 20"},
        BrokenCase{R"({"floor": [40, 40], "crowds": [{"at": [0, 0], "crowd": "P"}],
                   "food": {"spawn_time": 10, "points": [], "standing": [1, 1]}})",
                   "\"food.standing[0]\""}));

// Yaw, obstacle height and standing food are left out. The default height depends on the kind of
// obstacle, so the test asks defaultHeight instead of repeating a number.
TEST(LevelFiles, AGoodMinimalFileReadsWithDefaultsForWhatItLeavesOut) {
    std::string error;
    const std::string text = std::string(R"({"floor": [30, 20],
        "obstacles": [{"kind": "water", "at": [3, 4], "size": [2, 5]}],
    )") + kGoodTail;
    const std::optional<LevelData> level = parseLevel(text, "good.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->floorSize, (Vec2{30.0f, 20.0f}));
    ASSERT_EQ(level->obstacles.size(), 1u);
    EXPECT_EQ(level->obstacles[0].kind, ObstacleKind::Water);
    EXPECT_EQ(level->obstacles[0].height, defaultHeight(ObstacleKind::Water));
    EXPECT_EQ(level->crowds[0].yaw, 0.0f);
    EXPECT_EQ(level->food.spawn_time, 10);
    EXPECT_EQ(level->bonus.points.size(), 1u);
    EXPECT_TRUE(level->standingFood.empty()) << "no food stands unless the file says so";
}

TEST(LevelFiles, StandingFoodIsReadPointByPoint) {
    std::string error;
    const std::optional<LevelData> level = parseLevel(
        R"({"floor": [30, 20], "crowds": [{"at": [0, 0], "crowd": "PlayerPrefab/Player"}],
            "food": {"spawn_time": 10, "points": [[1, 1]], "standing": [[2, 3], [-4, 5]]},
            "bonus": {"spawn_time": 10, "points": [[2, 2]]}})",
        "standing.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->standingFood, (std::vector<Vec2>{{2.0f, 3.0f}, {-4.0f, 5.0f}}));
}

TEST(LevelFiles, AMissingFileIsAnErrorNamingIt) {
    std::string error;
    EXPECT_FALSE(loadLevelFile("/no/such/level.json", error));
    EXPECT_NE(error.find("/no/such/level.json"), std::string::npos);
}

} // namespace
} // namespace throng::testing
