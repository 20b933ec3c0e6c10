// Whole headless matches, run the way `throng --headless --scene LevelK --autoplay` runs them:
// the menu, then the level, the bot playing the player's crowd until the match is over. What
// counts is how many seconds of play one wall-clock second simulates. Each iteration is one
// match with the next seed (so the figure is an average over different matches, the same ones
// on every run), in a data folder of its own.
#include "app/Autoplay.hpp"
#include "app/Game.hpp"
#include "engine/core/Engine.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace throng;

struct MatchOutcome {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    std::uint64_t frames = 0;
    int lives = 0;
};

MatchOutcome playMatch(const std::string& level, std::uint32_t seed,
                       const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.scene = level;
    options.seed = seed;
    options.seedGiven = true;
    options.dataDir = dataDir.string();
    MatchOutcome outcome;
    const auto began = std::chrono::steady_clock::now();
    {
        Game game(options);
        Engine& e = game.engine();
        e.log().setSink({});
        game.start();
        // The results go nowhere: the bot still reads them off the screens to report them.
        if (SceneObject* holder = e.find("Autoplay")) {
            if (auto* bot = holder->get<Autoplay>()) {
                bot->report = [&outcome](const std::string&) { ++outcome.lives; };
            }
        }
        const double before = e.time().time;
        const std::uint64_t framesBefore = e.time().frameCount;
        // Ten minutes of play at most: a match that does not end is a fault, not a figure.
        const long long limit = static_cast<long long>(600.0f / options.frameTime);
        game.runHeadless(limit, options.frameTime);
        outcome.gameSeconds = e.time().time - before;
        outcome.frames = e.time().frameCount - framesBefore;
    }
    outcome.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::filesystem::remove_all(dataDir);
    return outcome;
}

void BM_WholeMatch(benchmark::State& state, const std::string& level) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("throng-bench-match-" + level + "-" + std::to_string(::getpid()));
    double gameSeconds = 0.0, wallSeconds = 0.0, frames = 0.0, lives = 0.0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const MatchOutcome outcome = playMatch(level, seed++, dataDir);
        state.SetIterationTime(outcome.wallSeconds);
        gameSeconds += outcome.gameSeconds;
        wallSeconds += outcome.wallSeconds;
        frames += static_cast<double>(outcome.frames);
        lives += outcome.lives;
    }
    const double matches = static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s_per_match"] = gameSeconds / matches;
    state.counters["ms_per_frame"] = wallSeconds / frames * 1e3;
    state.counters["lives_per_match"] = lives / matches;
}

} // namespace

BENCHMARK_CAPTURE(BM_WholeMatch, Level1, std::string("Level1"))
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMatch, Level9, std::string("Level9"))
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
