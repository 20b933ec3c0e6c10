// Two hundred headless matches in one run of the game, menu to level to menu, the bot holding
// the pointer. After every frame the arena keeps its rules (mass levels in range, lists free of
// destroyed objects); after every match the save file is whole; and the memory the game holds
// at the menu stays flat once the first matches have warmed it up.
//
// Matches are cut to a few seconds and frames are a tenth of a second (physics still ticks
// every 0.02 s), so the whole soak fits in the test run under the sanitizers.
#include "ai/AIController.hpp"
#include "app/Autoplay.hpp"
#include "app/Game.hpp"
#include "crowd/CrowdModel.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/AddressSanitizer.hpp"
#include "engine/core/Engine.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/soak/SaveCheck.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#ifdef THRONG_ASAN
// From the sanitizer's runtime (g++ ships no header for it), so declared here by its own name.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's name, not one of ours.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace throng::testing {
namespace {

namespace fs = std::filesystem;
using SaveLoadSystem::SaveLoad;

constexpr int kMatches = 200;
constexpr int kWarmUp = 20;
constexpr float kFrame = 0.1f;
// Each match is cut to this much of its clock: long enough for the crowds to meet.
constexpr float kMatchSeconds = 8.0f;
// A match, its end and the results screen; a run still going after this has lost its way.
constexpr int kFrameLimit = static_cast<int>((kMatchSeconds + 20.0f) / kFrame);
// What the game may gain between match 20 and match 200 (a stray list entry or string
// per match would pass this; a leaked arena or figure per match would not).
constexpr std::size_t kMemorySlack = std::size_t{512} * 1024;

std::size_t heldBytes() {
#ifdef THRONG_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A crowd's mass level is brought into range by its own frame tick; a loss step of a routine
// may take it one below until the next tick.
template <typename Crowd>
std::string crowdFault(const SceneObject& root, const Crowd& crowd, int lowest) {
    if (crowd.deadb) {
        return {};
    }
    if (crowd.mass < lowest || crowd.mass > kMaxMass) {
        return root.name() + " has mass level " + std::to_string(crowd.mass);
    }
    return {};
}

template <typename Crowd> std::string listFault(const SceneObject& root, const Crowd& crowd) {
    for (const Ref<SceneObject>& minion : crowd.minions) {
        if (!minion) {
            return root.name() + " lists a destroyed minion";
        }
    }
    return {};
}

// What is wrong with the leaderboard's lists, or an empty text.
std::string boardFault(const PlayerList& board) {
    for (const auto* list : {&board.Players, &board.Slots}) {
        for (const Ref<SceneObject>& entry : *list) {
            if (!entry) {
                return "the leaderboard lists a destroyed object";
            }
        }
    }
    return {};
}

// The first rule the arena breaks, or an empty text. `ticked`: right after the frame ticks,
// where every mass level is in range; otherwise after the whole frame, where destroyed
// objects are gone and no list may still name one.
std::string arenaFault(Engine& e, bool ticked) {
    const int lowest = ticked ? kMinMass : kMinMass - 1;
    for (SceneObject* o : e.allObjects()) {
        std::string fault;
        if (const auto* player = o->get<GameController>()) {
            fault = ticked ? crowdFault(*o, *player, lowest) : listFault(*o, *player);
        } else if (const auto* ai = o->get<AIController>()) {
            fault = ticked ? crowdFault(*o, *ai, lowest) : listFault(*o, *ai);
        } else if (const auto* board = o->get<PlayerList>(); board && !ticked) {
            fault = boardFault(*board);
        }
        if (fault.empty() && !ticked) {
            if (const auto* player = o->get<GameController>()) {
                fault = crowdFault(*o, *player, lowest);
            } else if (const auto* ai = o->get<AIController>()) {
                fault = crowdFault(*o, *ai, lowest);
            }
        }
        if (!fault.empty()) {
            return fault;
        }
    }
    return {};
}

// Checks the mass levels where the frame ticks leave them, before routines run.
class AfterTicksCheck : public EngineSystem {
  public:
    explicit AfterTicksCheck(Engine& e) : engine_(e) {}
    void afterFrameTicks(float) override {
        if (fault.empty()) {
            fault = arenaFault(engine_, true);
        }
    }
    std::string fault;

  private:
    Engine& engine_;
};

// The save file as a whole, after a match.
std::string saveFault(const DataFolder& folder) {
    bool ok = false;
    const std::vector<std::string> lines = folder.readAllLines("data.qv", &ok);
    return ok ? wholeSaveFault(lines) : "the save file cannot be read";
}

class DataDir {
  public:
    DataDir() : path_(fs::temp_directory_path() / ("throng-soak-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
    }
    ~DataDir() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }

  private:
    fs::path path_;
};

TEST(Soak, TwoHundredMatchesKeepTheArenaTheSaveFileAndTheMemoryInShape) {
    DataDir data;
    RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 2024;
    options.seedGiven = true;
    options.frameTime = kFrame;
    options.dataDir = data.str();
    Game game(options);
    Engine& e = game.engine();
    AfterTicksCheck& afterTicks = e.addSystem(std::make_unique<AfterTicksCheck>(e));
    ASSERT_TRUE(game.start());
    game.step(kFrame); // the menu's first frame: its game manager starts and stays
    SceneObject* holder = e.find("Autoplay");
    ASSERT_TRUE(holder);
    Autoplay& bot = *holder->get<Autoplay>();
    // Counted, not kept: the soak measures what the game holds, not what the test keeps.
    std::size_t results = 0;
    bot.report = [&results](const std::string&) { ++results; };
    bool over = false;
    bot.matchOver = [&over] { over = true; };

    const auto began = std::chrono::steady_clock::now();
    std::size_t warm = 0;
    std::size_t most = 0;
    std::size_t frames = 0;
    for (int match = 0; match < kMatches; ++match) {
        const std::string level = "Level" + std::to_string(1 + match % 9);
        ASSERT_TRUE(e.loadScene(level));
        over = false;
        bool shortened = false;
        const std::size_t resultsBefore = results;
        int frame = 0;
        for (; frame < kFrameLimit && !over; ++frame) {
            game.step(kFrame);
            if (!shortened && e.activeSceneName() == level) {
                // The level's load just set the clock to whole minutes.
                SceneObject* manager = e.find("GameManager");
                ASSERT_TRUE(manager && manager->get<GameManager>());
                manager->get<GameManager>()->timeLeft = kMatchSeconds;
                shortened = true;
            }
            ASSERT_EQ(afterTicks.fault, "") << "match " << match << " on " << level << ", frame "
                                            << frame << ", after the frame ticks";
            ASSERT_EQ(arenaFault(e, false), "")
                << "match " << match << " on " << level << ", frame " << frame;
        }
        frames += static_cast<std::size_t>(frame);
        ASSERT_TRUE(over) << "match " << match << " on " << level << " did not end";
        ASSERT_GT(results, resultsBefore) << "match " << match << " reported no life";
        ASSERT_EQ(saveFault(e.dataFolder()), "") << "after match " << match;

        ASSERT_TRUE(e.loadScene("Menu"));
        game.step(kFrame);
        game.step(kFrame);
        const std::size_t held = heldBytes();
        if (match + 1 == kWarmUp) {
            warm = held;
        }
        if (match + 1 > kWarmUp) {
            most = std::max(most, held);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("soak: %d matches, %zu frames, %zu results in %.1f s; held at the menu after "
                "match %d: %zu bytes, most after: %zu bytes\n",
                kMatches, frames, results, seconds, kWarmUp, warm, most);
    EXPECT_LE(most, warm + kMemorySlack) << "the game holds more after every match";
}

} // namespace
} // namespace throng::testing
