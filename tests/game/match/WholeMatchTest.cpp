// Whole matches played the way `throng --headless --scene LevelK --autoplay` plays them: the
// menu, then the level, the bot holding the pointer for the player's crowd until the match is
// over. Frames are a tenth of a second (physics still ticks every 0.02 s), so that a match of a
// minute takes seconds under the sanitizers.
#include "app/Autoplay.hpp"
#include "app/Game.hpp"
#include "app/Options.hpp"
#include "app/WorldHash.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace throng::testing {
namespace {

constexpr float kCoarseFrame = 0.1f;
// A match lasts one to three minutes; a run still going after ten has lost its way.
constexpr long long kFrameLimit = static_cast<long long>(600.0f / kCoarseFrame);

struct MatchRecord {
    std::vector<std::string> results;
    bool ended = false;
    std::uint64_t frames = 0;
    // Every object in the engine's order with its name, tag, activity and world placement,
    // and where the shared generator stands.
    std::uint64_t arena = 0;
    std::size_t objects = 0;
    // Log lines that point at broken content.
    std::vector<std::string> faults;
    // The length of the match the menu drew (seconds).
    float matchSeconds = 0.0f;

    bool operator==(const MatchRecord&) const = default;
};

void PrintTo(const MatchRecord& r, std::ostream* os) {
    *os << (r.ended ? "ended" : "still running") << " after " << r.frames << " frames, "
        << r.objects << " objects, arena " << std::hex << r.arena << std::dec;
    for (const std::string& line : r.results) {
        *os << "\n  " << line;
    }
    for (const std::string& line : r.faults) {
        *os << "\n  log: " << line;
    }
}

class DataDir {
  public:
    explicit DataDir(const std::string& label)
        : path_(std::filesystem::temp_directory_path() /
                ("throng-match-" + label + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~DataDir() { std::filesystem::remove_all(path_); }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

RunOptions matchOptions(const std::string& level, std::uint32_t seed, const DataDir& data,
                        BotKind bot) {
    RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.bot = bot;
    options.scene = level;
    options.seed = seed;
    options.seedGiven = true;
    options.frameTime = kCoarseFrame;
    options.dataDir = data.str();
    return options;
}

// Plays until the bot ends the run, or `frames` have passed.
MatchRecord play(const std::string& level, std::uint32_t seed, long long frames = kFrameLimit,
                 BotKind bot = BotKind::Skilled) {
    DataDir data(level + "-" + std::to_string(seed) + (bot == BotKind::Novice ? "-novice" : ""));
    MatchRecord record;
    {
        Game game(matchOptions(level, seed, data, bot));
        Engine& e = game.engine();
        e.log().setSink([&record](LogLevel, std::string_view line) {
            if (line.starts_with("missing template") || line.starts_with("unknown scene") ||
                line.starts_with("navigation:") || line.find("level file") != std::string::npos) {
                record.faults.emplace_back(line);
            }
        });
        SceneObject* holder = game.start() ? e.find("Autoplay") : nullptr;
        Autoplay* bot = holder ? holder->get<Autoplay>() : nullptr;
        if (!bot) {
            ADD_FAILURE() << "no autoplay bot in " << level;
            return record;
        }
        bot->report = [&record](const std::string& line) { record.results.push_back(line); };
        game.runHeadless(frames, kCoarseFrame);
        record.ended = e.quitRequested();
        record.frames = e.time().frameCount;
        record.arena = worldHash(e);
        record.objects = e.objectCount();
        if (SceneObject* manager = e.find("GameManager")) {
            record.matchSeconds =
                static_cast<float>(manager->get<GameManager>()->randomtime) * 60.0f;
        }
        e.log().setSink({});
    }
    // The save file's folder went with the game.
    SaveLoadSystem::SaveLoad::ForgetFolder();
    return record;
}

std::size_t crowdsOf(int level) {
    std::string error;
    const std::optional<LevelData> data =
        loadLevelFile(levelFilePath(sourceContentFolder(), level).string(), error);
    EXPECT_TRUE(data) << error;
    return data ? data->crowds.size() : 0;
}

// One line per life, as the player reads it off the results screen, and how long it lasted.
// The match's length when the test knows it; else only the longest a match can last.
void expectResultLine(const std::string& line, int level,
                      std::optional<float> matchSeconds = std::nullopt) {
    const std::regex format(
        R"(result=(victory|defeat|timeout) place=(\d+) ganks=(\d+) coins=(\d+) level=(Level\d) ring=(\d+\.\d) alive=(\d+\.\d) hash=[0-9a-f]{16})");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, format)) << line;
    const std::string result = m[1];
    const std::size_t place = std::stoul(m[2]);
    const std::size_t ganks = std::stoul(m[3]);
    const std::size_t crowds = crowdsOf(level);
    EXPECT_EQ(m[5], "Level" + std::to_string(level)) << line;
    EXPECT_GE(place, 1u) << line;
    EXPECT_LE(place, crowds) << line;
    EXPECT_LT(ganks, crowds) << line;
    // The clock runs out on a victory only for the crowd in the lead, and never on a timeout.
    if (result == "victory") {
        EXPECT_EQ(place, 1u) << line;
    }
    if (result == "timeout") {
        EXPECT_GT(place, 1u) << line;
    }
    // Match time, to a frame and the line's one decimal: the whole clock when it ran out, less
    // for a gank.
    const float alive = std::stof(m[7]);
    constexpr float kSlack = kCoarseFrame + 0.05f;
    constexpr float kLongestMatch = 180.0f;
    EXPECT_GT(alive, 0.0f) << line;
    EXPECT_LE(alive, matchSeconds.value_or(kLongestMatch) + kSlack) << line;
    if (!matchSeconds) {
        return;
    }
    if (result == "timeout") {
        EXPECT_NEAR(alive, *matchSeconds, kSlack) << line;
    }
    if (result == "defeat") {
        EXPECT_LT(alive, *matchSeconds) << line;
    }
}

class WholeMatch : public ::testing::TestWithParam<int> {};

TEST_P(WholeMatch, RunsToItsEndAndTheSameSeedReplaysItExactly) {
    const int level = GetParam();
    const std::string scene = "Level" + std::to_string(level);
    const auto seed = static_cast<std::uint32_t>(100 + level);
    const MatchRecord first = play(scene, seed);
    ASSERT_TRUE(first.ended) << scene << " still running after " << first.frames << " frames";
    ASSERT_FALSE(first.results.empty());
    for (const std::string& line : first.results) {
        expectResultLine(line, level, first.matchSeconds);
    }
    EXPECT_EQ(first.faults, std::vector<std::string>{});

    const MatchRecord second = play(scene, seed);
    EXPECT_EQ(second.results, first.results);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.objects, first.objects);
    EXPECT_EQ(second.arena, first.arena) << "the arenas differ at the end of the match";
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeMatch, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Both bots on a few seeded matches: each life's line says how long it lasted in match time,
// and the novice plays its own match, not the skilled bot's.
struct BotMatch {
    int level;
    std::uint32_t seed;
};

void PrintTo(const BotMatch& m, std::ostream* os) {
    *os << "Level" << m.level << " seed " << m.seed;
}

class BothBots : public ::testing::TestWithParam<BotMatch> {};

TEST_P(BothBots, EachLifeSaysHowLongItLastedAndTheBotsPlayApart) {
    const BotMatch& match = GetParam();
    const std::string scene = "Level" + std::to_string(match.level);
    const MatchRecord skilled = play(scene, match.seed);
    const MatchRecord novice = play(scene, match.seed, kFrameLimit, BotKind::Novice);
    for (const MatchRecord* record : {&skilled, &novice}) {
        ASSERT_TRUE(record->ended);
        ASSERT_FALSE(record->results.empty());
        for (const std::string& line : record->results) {
            expectResultLine(line, match.level, record->matchSeconds);
        }
    }
    EXPECT_EQ(novice.matchSeconds, skilled.matchSeconds) << "the same seed draws the same clock";
    EXPECT_NE(novice.arena, skilled.arena);
}

constexpr BotMatch kBotMatches[] = {{1, 4}, {3, 1}, {7, 2}};

INSTANTIATE_TEST_SUITE_P(Seeds, BothBots, ::testing::ValuesIn(kBotMatches),
                         [](const ::testing::TestParamInfo<BotMatch>& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

// Seeded matches and the digest of the arena each leaves behind, as every build on every
// compiler must reach them (floats are never fused, so g++ and clang agree to the bit). A
// commit that changes how the game plays on purpose updates these values and says why in its
// message; any other change to them is a fault in determinism.
struct StoredMatch {
    int level;
    std::uint32_t seed;
    std::uint64_t digest;
};

constexpr StoredMatch kStoredMatches[] = {
    {1, 101, 0xd239a4fe1b1d33fb},
    {5, 105, 0x0f5bc83814e77eef},
    {9, 109, 0x3595c013522aa3c6},
};

void PrintTo(const StoredMatch& m, std::ostream* os) {
    *os << "Level" << m.level << " seed " << m.seed;
}

class WholeMatchDigest : public ::testing::TestWithParam<StoredMatch> {};

TEST_P(WholeMatchDigest, TheArenaAfterTheMatchIsTheStoredOne) {
    const StoredMatch& stored = GetParam();
    const MatchRecord record = play("Level" + std::to_string(stored.level), stored.seed);
    EXPECT_TRUE(record.ended);
    EXPECT_EQ(record.arena, stored.digest)
        << std::hex << "0x" << record.arena << " after " << std::dec << record.frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Stored, WholeMatchDigest, ::testing::ValuesIn(kStoredMatches),
                         [](const ::testing::TestParamInfo<StoredMatch>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The seed sets where the virtual clock starts, and every reseed reads that clock: another
// seed is another match from its first seconds on.
TEST(WholeMatchSeed, AnotherSeedPlaysAnotherMatch) {
    // Short enough that neither match is over yet.
    constexpr long long kTenSeconds = static_cast<long long>(10.0f / kCoarseFrame);
    const MatchRecord one = play("Level1", 1, kTenSeconds);
    const MatchRecord other = play("Level1", 2, kTenSeconds);
    EXPECT_EQ(one.frames, other.frames);
    EXPECT_NE(one.arena, other.arena);
    EXPECT_EQ(play("Level1", 1, kTenSeconds), one);
}

// The command line itself: what a player or a script sees. Standard output carries only the
// result lines, so a script can read them as they stand; the run's own summary goes to
// standard error.
TEST(WholeMatchCommandLine, PrintsEachLifesResultAndEndsTheRun) {
    DataDir data("command-line");
    const std::string dir = data.str();
    const char* argv[] = {"throng", "--headless",   "--scene", "Level1",     "--autoplay", "--seed",
                          "9",      "--frame-time", "0.1",     "--data-dir", dir.c_str()};
    const ParseResult parsed = parseCommandLine(static_cast<int>(std::size(argv)), argv);
    ASSERT_FALSE(parsed.exitCode);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = runGame(parsed.options);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    SaveLoadSystem::SaveLoad::ForgetFolder();
    EXPECT_EQ(status, 0);
    std::vector<std::string> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 1u) << out;
    for (const std::string& line : lines) {
        expectResultLine(line, 1);
    }
    // Nothing went wrong, so standard error carries the run's summary alone; the game's own
    // talk is in the log file.
    EXPECT_TRUE(err.starts_with("headless run: ")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

} // namespace
} // namespace throng::testing
