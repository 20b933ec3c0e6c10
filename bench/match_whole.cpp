// Whole headless matches, run the way `throng --headless --scene LevelK --autoplay` runs them:
// the menu, then the level, the bot playing the player's crowd until the match is over. What
// counts is how many seconds of play one second simulates. Each iteration is one match with
// the next seed (so the figure is an average over different matches, the same ones on every
// run), in a data folder of its own.
//
// While a full-screen ad shows, frames still run but game time stands still; the bot watches
// the ad out as a player would. Those frames are cheap, but they add wall time and no game
// time, so a figure over the whole run partly measures how long the ads last. Each level is
// therefore played twice: as it comes (every ad request fills) and with no ad ever filling
// (`--ad-fill 0`, the rest of the game unchanged), which measures the simulation alone. The
// counters say how many frames and how much time the ads took.
//
// Time is this thread's processor time (ThreadClock.hpp): on a shared machine the wall clock
// also counts the waits for a core. `wall_game_s_per_s` gives the wall-clock figure beside it.
//
// The floor cases play the same matches with no ads and, beside them, the bare engines
// (BareEngines.hpp) doing the arena's physics and navigation over the whole match: they build
// the level's navigation mesh when it loads, as the game does, and every six frames take in
// the bodies and walkers that came and went, then step as many physics ticks and navigation
// updates as the game did meanwhile. All of it is timed. `floor_game_s_per_s` is how many
// seconds of play a second of only that work gives: no match with this world simulates faster,
// whatever the game around the engines does.
//
// The limits case plays a level at every limit a level file may ask for that makes work (the
// most crowds, food and pick-up spots, the shortest food wait, on the busiest level's floor)
// with the bare engines beside it, and reports the busiest stretch of six frames (after the
// first, which builds the whole arena in the bare worlds at once): what a 60/s frame (16.7 ms)
// has to hold. The cases with arguments play smaller levels the same way.
#include "BareEngines.hpp"
#include "Rounds.hpp"
#include "ThreadClock.hpp"
#include "app/Autoplay.hpp"
#include "app/Game.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFailure.hpp"
#include "content/levels/LevelFiles.hpp"
#include "crowd/CrowdModel.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace throng;
using bench::threadSeconds;

struct MatchOutcome {
    double gameSeconds = 0.0;
    double seconds = 0.0;
    double wallSeconds = 0.0;
    std::uint64_t frames = 0;
    // Frames that began while an ad held the game, and the time they took.
    std::uint64_t adFrames = 0;
    double adSeconds = 0.0;
    int lives = 0;
    // With the bare engines beside: the time the game's own frames took, and the bare engines'.
    double frameSeconds = 0.0;
    double floorSeconds = 0.0;
    double floorBox2dSeconds = 0.0;
    // The busiest six frames: the bare engines' time and the game's, per frame, and what the
    // arena held then.
    double busiestFloorFrame = 0.0;
    double busiestGameFrame = 0.0;
    std::size_t peakBodies = 0;
    std::size_t peakContacts = 0;
    // The most minions one crowd held at once.
    std::size_t peakCrowd = 0;
};

// The bare engines following one level of the match; made once the level's arena stands.
class MatchFloor {
  public:
    static constexpr int kFramesPerFollow = 6;

    // After each game frame: `dt` is the game time the frame took.
    void afterFrame(Engine& engine, const std::string& level, float dt) {
        if (engine.activeSceneName() != level) {
            box2d_.reset();
            detour_.reset();
            return;
        }
        if (!detour_) {
            const NavigationWorld* nav = engine.system<NavigationWorld>();
            if (!nav || !nav->hasMesh()) {
                return;
            }
            box2d_ = std::make_unique<bench::BareBox2D>();
            // The game built its mesh as the level loaded, in one of its timed frames.
            const NavGeometry geometry = collectNavGeometry(engine);
            const double began = threadSeconds();
            detour_ = std::make_unique<bench::BareDetour>(engine, *nav, geometry);
            detourSeconds_ += threadSeconds() - began;
            ticksDone_ = ticksBy(engine.time().time);
            frameTimes_.clear();
            follows_ = 0;
        }
        if (dt > 0.0f) {
            frameTimes_.push_back(dt);
        }
        if (++frames_ % kFramesPerFollow != 0) {
            return;
        }
        const long long ticksNow = ticksBy(engine.time().time);
        box2d_->follow(engine);
        detour_->follow(engine);
        double began = threadSeconds();
        box2d_->applyChanges();
        for (; ticksDone_ < ticksNow; ++ticksDone_) {
            box2d_->step();
        }
        const double box2d = threadSeconds() - began;
        box2dSeconds_ += box2d;
        began = threadSeconds();
        detour_->applyChanges();
        for (float frameTime : frameTimes_) {
            detour_->update(frameTime);
        }
        const double detour = threadSeconds() - began;
        detourSeconds_ += detour;
        frameTimes_.clear();
        // The first stretch builds the whole arena in the bare worlds at once, which the game
        // spread over its level load: not a frame of play.
        if (follows_++ > 0) {
            busiest_ = std::max(busiest_, (box2d + detour) / kFramesPerFollow);
        }
    }
    double seconds() const { return box2dSeconds_ + detourSeconds_; }
    double box2dSeconds() const { return box2dSeconds_; }
    // The bare engines' time per frame over the busiest six frames.
    double busiestFrame() const { return busiest_; }

  private:
    static long long ticksBy(double time) {
        return static_cast<long long>(std::floor(time / Time::kPhysicsTick + 1e-6));
    }

    std::unique_ptr<bench::BareBox2D> box2d_;
    std::unique_ptr<bench::BareDetour> detour_;
    std::vector<float> frameTimes_;
    long long ticksDone_ = 0;
    long long frames_ = 0;
    double box2dSeconds_ = 0.0;
    double detourSeconds_ = 0.0;
    double busiest_ = 0.0;
    long long follows_ = 0;
};

// Level 9 with every count a level file may raise set to its limit: more spawn points on rings
// about the middle, the food coming as often as it may.
LevelData levelAtTheLimits(std::size_t crowds = LevelLimits::kCrowdsMax,
                           std::size_t foodPoints = LevelLimits::kFoodPointsMax,
                           std::size_t bonusPoints = LevelLimits::kBonusPointsMax) {
    std::string error;
    std::optional<LevelData> loaded =
        loadLevelFile(levelFilePath(sourceContentFolder(), kLevelCount).string(), error);
    if (!loaded) {
        std::fprintf(stderr, "bench_match_whole: %s\n", error.c_str());
        std::exit(1);
    }
    LevelData level = *loaded;
    const auto ring = [](std::size_t i, float spacing) {
        const float angle = static_cast<float>(i) * 2.3999632f; // the golden angle
        const float radius = 6.0f + static_cast<float>(i % 5) * spacing;
        return Vec2{radius * std::cos(angle), radius * std::sin(angle)};
    };
    const char* looks[] = {"AIPrefab/Crowd3", "AIPrefab/Crowd4", "AIPrefab/Crowd5"};
    for (std::size_t i = level.crowds.size(); i < crowds; ++i) {
        level.crowds.push_back(CrowdPointData{ring(i, 9.0f), static_cast<float>((i * 37) % 360),
                                              looks[i % std::size(looks)]});
    }
    for (std::size_t i = level.food.points.size(); i < foodPoints; ++i) {
        level.food.points.push_back(ring(i, 8.0f));
    }
    for (std::size_t i = level.bonus.points.size(); i < bonusPoints; ++i) {
        level.bonus.points.push_back(ring(i + 7, 8.5f));
    }
    level.crowds.resize(std::min(level.crowds.size(), crowds));
    level.food.points.resize(std::min(level.food.points.size(), foodPoints));
    level.bonus.points.resize(std::min(level.bonus.points.size(), bonusPoints));
    level.food.spawn_time = LevelLimits::kFoodTimeMin;
    level.bonus.spawn_time = LevelLimits::kBonusTimeMin;
    return level;
}

constexpr const char* kLimitsScene = "LimitsArena";

MatchOutcome playMatch(const std::string& level, float adFill, std::uint32_t seed,
                       const std::filesystem::path& dataDir, bool withFloor = false,
                       const LevelData* arena = nullptr) {
    std::filesystem::remove_all(dataDir);
    RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.scene = level;
    options.seed = seed;
    options.seedGiven = true;
    options.adFill = adFill;
    options.dataDir = dataDir.string();
    MatchOutcome outcome;
    const auto wallBegan = std::chrono::steady_clock::now();
    const double began = threadSeconds();
    {
        Game game(options);
        Engine& e = game.engine();
        e.log().setSink({});
        if (arena) {
            e.scenes().add(level,
                           [arena, level](Engine& engine) { buildLevel(engine, *arena, level); });
        }
        game.start();
        // The results go nowhere: the bot still reads them off the screens to report them.
        if (SceneObject* holder = e.find("Autoplay")) {
            if (auto* bot = holder->get<Autoplay>()) {
                bot->report = [&outcome](const std::string&) { ++outcome.lives; };
            }
        }
        const double before = e.time().time;
        const std::uint64_t framesBefore = e.time().frameCount;
        MatchFloor floor;
        double window = 0.0;
        int inWindow = 0;
        // Ten minutes of play at most: a match that does not end is a fault, not a figure.
        const long long limit = static_cast<long long>(600.0f / options.frameTime);
        // As Game::runHeadless steps them, with the ads' frames timed apart.
        for (long long i = 0; i < limit && game.running() && !LevelFailure::find(e); ++i) {
            const bool ad = e.paused();
            const double frameBegan = threadSeconds();
            const double timeBefore = e.time().time;
            game.step(options.frameTime);
            const double frameTook = threadSeconds() - frameBegan;
            outcome.frameSeconds += frameTook;
            if (ad) {
                ++outcome.adFrames;
                outcome.adSeconds += frameTook;
            }
            if (withFloor) {
                window += frameTook;
                floor.afterFrame(e, level, static_cast<float>(e.time().time - timeBefore));
                if (++inWindow == MatchFloor::kFramesPerFollow) {
                    outcome.busiestGameFrame =
                        std::max(outcome.busiestGameFrame, window / inWindow);
                    window = 0.0;
                    inWindow = 0;
                }
                for (SceneObject* root : e.findAllWithTag("GameController")) {
                    if (const auto* crowd = root->get<CrowdModel>()) {
                        outcome.peakCrowd = std::max(outcome.peakCrowd, crowd->minions.size());
                    }
                }
                if (const PhysicsWorld* physics = e.system<PhysicsWorld>()) {
                    outcome.peakBodies = std::max(outcome.peakBodies, physics->bodyCount());
                    outcome.peakContacts = std::max(outcome.peakContacts, physics->contactCount());
                }
            }
        }
        outcome.busiestFloorFrame = floor.busiestFrame();
        outcome.floorSeconds = floor.seconds();
        outcome.floorBox2dSeconds = floor.box2dSeconds();
        outcome.gameSeconds = e.time().time - before;
        outcome.frames = e.time().frameCount - framesBefore;
    }
    outcome.seconds = threadSeconds() - began;
    outcome.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegan).count();
    std::filesystem::remove_all(dataDir);
    return outcome;
}

void BM_WholeMatch(benchmark::State& state, const std::string& level, float adFill) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("throng-bench-match-" + level + "-" + std::to_string(::getpid()));
    MatchOutcome sum;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const MatchOutcome outcome = playMatch(level, adFill, seed++, dataDir);
        state.SetIterationTime(outcome.seconds);
        sum.gameSeconds += outcome.gameSeconds;
        sum.seconds += outcome.seconds;
        sum.wallSeconds += outcome.wallSeconds;
        sum.frames += outcome.frames;
        sum.adFrames += outcome.adFrames;
        sum.adSeconds += outcome.adSeconds;
        sum.lives += outcome.lives;
    }
    const double matches = static_cast<double>(state.iterations());
    const double frames = static_cast<double>(sum.frames);
    const double playFrames = static_cast<double>(sum.frames - sum.adFrames);
    state.counters["game_s_per_s"] = sum.gameSeconds / sum.seconds;
    state.counters["wall_game_s_per_s"] = sum.gameSeconds / sum.wallSeconds;
    // Game time over the time of the frames that were not an ad's: the simulation's own pace.
    state.counters["play_game_s_per_s"] = sum.gameSeconds / (sum.seconds - sum.adSeconds);
    state.counters["game_s_per_match"] = sum.gameSeconds / matches;
    state.counters["ms_per_frame"] = sum.seconds / frames * 1e3;
    state.counters["ms_per_play_frame"] = (sum.seconds - sum.adSeconds) / playFrames * 1e3;
    state.counters["ad_frames_share"] = static_cast<double>(sum.adFrames) / frames;
    state.counters["ad_time_share"] = sum.adSeconds / sum.seconds;
    state.counters["lives_per_match"] = sum.lives / matches;
}

// The same matches with no ads, the bare engines beside them.
void BM_WholeMatchFloor(benchmark::State& state, const std::string& level) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("throng-bench-floor-" + level + "-" + std::to_string(::getpid()));
    double gameSeconds = 0.0, frameSeconds = 0.0, floorSeconds = 0.0, box2dSeconds = 0.0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const MatchOutcome outcome = playMatch(level, 0.0f, seed++, dataDir, true);
        state.SetIterationTime(outcome.floorSeconds);
        gameSeconds += outcome.gameSeconds;
        frameSeconds += outcome.frameSeconds;
        floorSeconds += outcome.floorSeconds;
        box2dSeconds += outcome.floorBox2dSeconds;
    }
    state.counters["floor_game_s_per_s"] = gameSeconds / floorSeconds;
    // How much of the floor is Box2D's; the rest is Detour's.
    state.counters["floor_box2d_share"] = box2dSeconds / floorSeconds;
    // The game's frames in the same run, for the ratio.
    state.counters["frames_game_s_per_s"] = gameSeconds / frameSeconds;
    state.counters["ratio"] = frameSeconds / floorSeconds;
    state.counters["game_s_per_match"] = gameSeconds / static_cast<double>(state.iterations());
}

// A whole match on the level at the limits, the bare engines beside it. Arguments (for
// setting the limits): 0, the limits themselves; or the crowds and the food spots, with a
// pick-up spot for every four.
void BM_LevelAtTheLimits(benchmark::State& state) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("throng-bench-limits-" + std::to_string(::getpid()));
    const LevelData arena = state.range(0) > 0
                                ? levelAtTheLimits(static_cast<std::size_t>(state.range(0)),
                                                   static_cast<std::size_t>(state.range(1)),
                                                   static_cast<std::size_t>(state.range(1) / 4))
                                : levelAtTheLimits();
    MatchOutcome busiest;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const MatchOutcome outcome = playMatch(kLimitsScene, 0.0f, seed++, dataDir, true, &arena);
        state.SetIterationTime(outcome.floorSeconds);
        busiest.busiestFloorFrame = std::max(busiest.busiestFloorFrame, outcome.busiestFloorFrame);
        busiest.busiestGameFrame = std::max(busiest.busiestGameFrame, outcome.busiestGameFrame);
        busiest.peakBodies = std::max(busiest.peakBodies, outcome.peakBodies);
        busiest.peakContacts = std::max(busiest.peakContacts, outcome.peakContacts);
        busiest.peakCrowd = std::max(busiest.peakCrowd, outcome.peakCrowd);
        busiest.gameSeconds += outcome.gameSeconds;
    }
    state.counters["crowds"] = static_cast<double>(arena.crowds.size());
    state.counters["food_points"] = static_cast<double>(arena.food.points.size());
    // What must stay within 16.7 ms.
    state.counters["busiest_bare_ms_frame"] = busiest.busiestFloorFrame * 1e3;
    state.counters["busiest_game_ms_frame"] = busiest.busiestGameFrame * 1e3;
    state.counters["peak_bodies"] = static_cast<double>(busiest.peakBodies);
    state.counters["peak_contacts"] = static_cast<double>(busiest.peakContacts);
    state.counters["peak_crowd_minions"] = static_cast<double>(busiest.peakCrowd);
    state.counters["game_s_per_match"] =
        busiest.gameSeconds / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_LevelAtTheLimits)
    ->Args({0, 0})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);
// Levels below the limits, to see where the busiest frame stands (not run by scripts/bench.sh).
BENCHMARK(BM_LevelAtTheLimits)
    ->ArgsProduct({{4, 6, 8, 10}, {26, 64}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);

BENCHMARK_CAPTURE(BM_WholeMatch, Level1, std::string("Level1"), 1.0f)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);
BENCHMARK_CAPTURE(BM_WholeMatch, Level1_no_ads, std::string("Level1"), 0.0f)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);
BENCHMARK_CAPTURE(BM_WholeMatch, Level9, std::string("Level9"), 1.0f)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);
BENCHMARK_CAPTURE(BM_WholeMatch, Level9_no_ads, std::string("Level9"), 0.0f)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);

BENCHMARK_CAPTURE(BM_WholeMatchFloor, Level1, std::string("Level1"))
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);
BENCHMARK_CAPTURE(BM_WholeMatchFloor, Level9, std::string("Level9"))
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", throng::bench::leastOf);

BENCHMARK_MAIN();
