/*
 * Pins down the ranges and counts that parseLevel enforces, with the exact wording of each
 * refusal. Each limit case starts from one good level, swaps a single value for raw text through
 * withValue, and parses the result as limits.json. limitCases lists the swaps, many of them in
 * pairs of a value just inside its bound and one just outside, and LevelLimit runs each as its own
 * test. Texts that are broken as JSON, and the empty object, are parsed whole, without the good
 * level.
 */
#include "content/levels/LevelData.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace throng::testing {
namespace {

using nlohmann::json;

// A small level that every limit case starts from: a 40 x 30 floor, one of everything.
json goodLevel() {
    // The entries must also fit when a case shrinks the floor to 10 wide: x then runs from -5 to
    // 5, and the obstacle at x = 5 stands exactly on the bound. Moving it outwards would break the
    // case that accepts 10.
    return json::parse(R"({
        "floor": [40, 30], "floor_color": [0.5, 0.5, 0.5],
        "obstacles": [{"kind": "rock", "at": [5, 5], "size": [2, 2], "height": 1}],
        "bridges": [{"at": [0, 0], "size": [2, 4]}],
        "crowds": [{"at": [0, -10], "yaw": 0, "crowd": "PlayerPrefab/Player"}],
        "food": {"spawn_time": 12, "points": [[1, 1]]},
        "bonus": {"spawn_time": 15, "points": [[2, 2]]},
        "light": {"angles": [50, -30, 0], "color": [1, 1, 1]}})");
}

// The file text of the good level with the value at `pointer` written as `raw` (any text, so
// that numbers a JSON writer would never produce can be planted).
std::string withValue(const std::string& pointer, const std::string& raw) {
    json level = goodLevel();
    // The marker goes in as a string, so dump writes it with its quotes, four characters in all,
    // which raw then replaces. It must not occur elsewhere in the level. Since json sorts its
    // keys, the text has another key order than the one written in goodLevel, and the reader has
    // to accept that.
    level[json::json_pointer(pointer)] = "@@";
    std::string text = level.dump();
    text.replace(text.find("\"@@\""), 4, raw);
    return text;
}

// A list of `n` copies of the first entry of the list at `pointer`.
std::string copies(const std::string& pointer, std::size_t n) {
    // The copies all lie on the same spot and the cases at the limit are still accepted, so
    // overlap is no reason for a refusal.
    const json entry = goodLevel()[json::json_pointer(pointer)][0];
    return json(std::vector<json>(n, entry)).dump();
}

struct LimitCase {
    std::string pointer;
    std::string raw;
    // Empty when the value is just inside its range.
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& c) {
    // gtest prints the parameter of a case through this operator. The cut at 40 characters keeps
    // the long lists made by copies from flooding the output.
    return out << c.pointer << " = " << c.raw.substr(0, 40);
}

std::string field(const std::string& name, const std::string& what) {
    // Has to name the same file as the parseLevel call in the test, because messages are compared
    // whole.
    return "level file limits.json: field \"" + name + "\" " + what;
}

const std::string kFrameWork =
    "more would make the arena's busiest frames too slow for 60 frames a second";

// Position bounds are half the floor: 40 x 30 gives -20 to 20 in x and -15 to 15 in y, while sizes
// may reach the full 40 and 30. Changing the floor in goodLevel changes these messages too.
std::vector<LimitCase> limitCases() {
    // Some numbers probe the conversion rather than the bound. 1e39 is too big for a float yet
    // must be reported as read. 4294967306 is 2^32 + 10, which cut to 32 bits would be an
    // acceptable 10. The spawn time of 10^20 exceeds a 64-bit integer, so the JSON library holds
    // it as a floating-point number and it is refused as not whole.
    return {
        // The floor itself.
        {"/floor/0", "10", ""},
        {"/floor/0", "9.99", field("floor[0]", "must be from 10 to 400 (is 9.99)")},
        {"/floor/1", "400", ""},
        {"/floor/1", "400.5", field("floor[1]", "must be from 10 to 400 (is 400.5)")},
        {"/floor/0", "1e39", field("floor[0]", "must be from 10 to 400 (is 1e+39)")},
        {"/floor/0", "\"NaN\"", field("floor[0]", "must be a number")},
        // Positions stay on the 40 x 30 floor.
        {"/crowds/0/at/0", "20", ""},
        {"/crowds/0/at/0", "20.01", field("crowds[0].at[0]", "must be from -20 to 20 (is 20.01)")},
        {"/crowds/0/at/1", "-15", ""},
        {"/crowds/0/at/1", "-15.5", field("crowds[0].at[1]", "must be from -15 to 15 (is -15.5)")},
        {"/obstacles/0/at/0", "1e30",
         field("obstacles[0].at[0]", "must be from -20 to 20 (is 1e+30)")},
        {"/bridges/0/at/1", "15.1", field("bridges[0].at[1]", "must be from -15 to 15 (is 15.1)")},
        {"/food/points/0/1", "16", field("food.points[0][1]", "must be from -15 to 15 (is 16)")},
        {"/bonus/points/0/0", "-21",
         field("bonus.points[0][0]", "must be from -20 to 20 (is -21)")},
        // Sizes run up to the floor's side along the same axis.
        {"/obstacles/0/size/0", "0.1", ""},
        {"/obstacles/0/size/0", "0.09",
         field("obstacles[0].size[0]", "must be from 0.1 to 40 (is 0.09)")},
        {"/obstacles/0/size/1", "30", ""},
        {"/obstacles/0/size/1", "30.5",
         field("obstacles[0].size[1]", "must be from 0.1 to 30 (is 30.5)")},
        {"/bridges/0/size/0", "40.5",
         field("bridges[0].size[0]", "must be from 0.1 to 40 (is 40.5)")},
        {"/obstacles/0/height", "0.05", ""},
        {"/obstacles/0/height", "0.04",
         field("obstacles[0].height", "must be from 0.05 to 100 (is 0.04)")},
        {"/obstacles/0/height", "100", ""},
        {"/obstacles/0/height", "100.5",
         field("obstacles[0].height", "must be from 0.05 to 100 (is 100.5)")},
        // Angles and colours.
        {"/crowds/0/yaw", "-360", ""},
        {"/crowds/0/yaw", "-360.5", field("crowds[0].yaw", "must be from -360 to 360 (is -360.5)")},
        {"/light/angles/2", "361", field("light.angles[2]", "must be from -360 to 360 (is 361)")},
        {"/floor_color/0", "1", ""},
        {"/floor_color/0", "1.01", field("floor_color[0]", "must be from 0 to 1 (is 1.01)")},
        {"/light/color/1", "-0.01", field("light.color[1]", "must be from 0 to 1 (is -0.01)")},
        // Times, in whole seconds; a count too big for an int is refused, not wrapped.
        {"/food/spawn_time", "10", ""},
        {"/food/spawn_time", "9", field("food.spawn_time", "must be from 10 to 3600 (is 9)")},
        {"/food/spawn_time", "3600", ""},
        {"/food/spawn_time", "3601", field("food.spawn_time", "must be from 10 to 3600 (is 3601)")},
        {"/food/spawn_time", "4294967306",
         field("food.spawn_time", "must be from 10 to 3600 (is 4.29497e+09)")},
        {"/food/spawn_time", "100000000000000000000",
         field("food.spawn_time", "must be a whole number")},
        {"/bonus/spawn_time", "5", ""},
        {"/bonus/spawn_time", "4", field("bonus.spawn_time", "must be from 5 to 3600 (is 4)")},
        // Counts.
        {"/obstacles", copies("/obstacles", 512), ""},
        {"/obstacles", copies("/obstacles", 513),
         field("obstacles", "must hold at most 512 entries (holds 513)")},
        {"/bridges", copies("/bridges", 128), ""},
        {"/bridges", copies("/bridges", 129),
         field("bridges", "must hold at most 128 entries (holds 129)")},
        // What makes work in every frame stops where the busiest frame still fits in 1/60 s.
        {"/crowds", copies("/crowds", 10), ""},
        {"/crowds", copies("/crowds", 11),
         field("crowds", "must hold at most 10 entries (holds 11): " + kFrameWork)},
        {"/food/points", copies("/food/points", 64), ""},
        {"/food/points", copies("/food/points", 65),
         field("food.points", "must hold at most 64 entries (holds 65): " + kFrameWork)},
        {"/bonus/points", copies("/bonus/points", 16), ""},
        {"/bonus/points", copies("/bonus/points", 17),
         field("bonus.points", "must hold at most 16 entries (holds 17): " + kFrameWork)},
    };
}

class LevelLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LevelLimit, IsAcceptedJustInsideAndRefusedWithOneExactLineOutside) {
    const LimitCase& c = GetParam();
    std::string error;
    const std::optional<LevelData> level =
        parseLevel(withValue(c.pointer, c.raw), "limits.json", error);
    // For an accepted value c.error is empty, so the reader must leave no message behind either.
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(level.has_value(), c.error.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryRange, LevelLimit, ::testing::ValuesIn(limitCases()));

TEST(LevelLimits, AValueOnTheBoundIsKeptAsWritten) {
    std::string error;
    const std::optional<LevelData> level =
        parseLevel(withValue("/crowds/0/at", "[20, -15]"), "limits.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->crowds[0].at, (Vec2{20.0f, -15.0f}));
}

// A double can hold the 1e39 of the limit cases, so that one gets as far as the range check; 1e400
// is reported as a JSON fault with its position. Columns count from 1: in the first text the
// number begins at the twelfth character.
TEST(LevelLimits, TextsThatAreNoJsonNumberAndTheEmptyObjectNameWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        // A number too big for a double never reaches the range check: it is no JSON number.
        {R"({"floor": [1e400, 40]})",
         "level file limits.json: not valid JSON at line 1, column 12 (a number too big to read)"},
        {R"({"floor": [40, -1e400]})",
         "level file limits.json: not valid JSON at line 1, column 16 (a number too big to read)"},
        {R"({"floor": [NaN, 40]})", "level file limits.json: not valid JSON at line 1, column 12"},
        {R"({"floor": [Infinity, 40]})",
         "level file limits.json: not valid JSON at line 1, column 12"},
        {"{}", "level file limits.json: field \"floor\" is missing"},
        {"", "level file limits.json: not valid JSON at line 1, column 1"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(parseLevel(text, "limits.json", error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

} // namespace
} // namespace throng::testing
