// Frames of a Level9 match in a real 1280x720 window with the bot playing, the way
// `throng --scene Level9 --autoplay` runs them: what a player's frame rate is. Needs a display:
// run it under xvfb-run (Mesa's software rasteriser, llvmpipe). Each row is labelled with the
// renderer it ran on and the detail drawn.
//
// The match is seeded and stepped 1/30 s a frame on the virtual clock, so every run draws the
// same frames; no ad ever loads (an ad would change the match, and its panel is not the arena).
// The first frames (the menu, the level's loading, the first uploads) are left out. Besides
// the wall-clock time per frame, `fps` and `slowestSecondFps` (the slowest 30 frames in a
// row), `cpuMsAllThreads` is the processor time the whole process (the rasteriser's threads
// included) spent on a frame: on a busy machine that is the steadier measure of the work a
// frame takes. A match that ends before its frames are drawn is an error, not a figure.
#include "app/Game.hpp"
#include "app/PictureMoment.hpp"
#include "content/SourceContent.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/PlatformWindow.hpp"
#include "engine/render/RendererDetail.hpp"
#include "engine/scene/DrawDetail.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace throng;

constexpr float kFrameTime = 1.0f / 30.0f;
// Past the menu, the loading and the match's start.
constexpr int kWarmUpFrames = 90;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The frame rate over the slowest run of kFramesASecond frames in a row: the match's busiest
// moments (a big crowd, the camera far out) count, not only its average.
double slowestSecondRate(const std::vector<double>& frameSeconds) {
    constexpr std::size_t kFramesASecond = 30;
    if (frameSeconds.size() < kFramesASecond) {
        return 0.0;
    }
    double window = 0.0;
    double slowest = 0.0;
    for (std::size_t i = 0; i < frameSeconds.size(); ++i) {
        window += frameSeconds[i];
        if (i >= kFramesASecond) {
            window -= frameSeconds[i - kFramesASecond];
        }
        if (i + 1 >= kFramesASecond) {
            slowest = std::max(slowest, window);
        }
    }
    return static_cast<double>(kFramesASecond) / std::max(slowest, 1e-9);
}

// Argument: the detail (0: as the game picks for the renderer, 1: full whatever it is).
void BM_Level9WindowFrame(benchmark::State& state) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("throng-bench-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    RunOptions options;
    options.autoplay = true;
    options.scene = "Level9";
    options.seed = 3;
    options.seedGiven = true;
    options.clockStart = Clock::kVirtualEpoch + options.seed * Clock::kTicksPerSecond;
    options.adFill = 0.0f;
    options.fullDetail = state.range(0) == 1;
    options.dataDir = dataDir.string();
    options.contentDir = sourceContentFolder().string();
    {
        Game game(options);
        Engine& engine = game.engine();
        engine.log().setSink({});
        WindowSettings settings;
        settings.audio = false;
        std::string error;
        std::unique_ptr<PlatformWindow> window = PlatformWindow::open(engine, settings, error);
        if (!window || !game.start()) {
            state.SkipWithError(window ? "the game did not start" : error.c_str());
            return;
        }
        auto frame = [&] {
            window->handleEvents();
            game.step(kFrameTime);
            window->draw();
            window->show();
        };
        auto shows = [&engine](PictureMoment::What what) {
            PictureMoment moment;
            moment.what = what;
            return moment.showsIn(engine);
        };
        for (int i = 0; i < kWarmUpFrames && game.running(); ++i) {
            frame();
        }
        std::vector<double> frameSeconds;
        frameSeconds.reserve(static_cast<std::size_t>(state.max_iterations));
        const double cpuStart = processSeconds();
        for (auto _ : state) {
            if (!game.running() || shows(PictureMoment::What::Results) ||
                shows(PictureMoment::What::SecondChance)) {
                state.SkipWithError("the match ended before its 1,500 frames");
                break;
            }
            const auto began = std::chrono::steady_clock::now();
            frame();
            frameSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        }
        const double cpuSeconds = processSeconds() - cpuStart;
        double wallSeconds = 0.0;
        for (double s : frameSeconds) {
            wallSeconds += s;
        }
        state.counters["slowestSecondFps"] = slowestSecondRate(frameSeconds);
        const auto frames =
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["cpuMsAllThreads"] = 1000.0 * cpuSeconds / frames;
        state.counters["fps"] = frames / std::max(wallSeconds, 1e-9);
        const RenderStats& s = window->stats();
        state.counters["sceneDraws"] = static_cast<double>(s.sceneDrawCalls);
        state.counters["triangles"] = static_cast<double>(s.triangles);
        const DrawDetail* detail = engine.system<DrawDetail>();
        state.SetLabel(window->rendererName() + ", " +
                       detailName(detail ? detail->level() : DetailLevel::Full) + " detail");
    }
    std::filesystem::remove_all(dataDir);
}
// 1,500 frames: 50 seconds of the match at 30 a second (it is won a few seconds later), its
// crowds grown and its camera backed off as the player's crowd grows.
BENCHMARK(BM_Level9WindowFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
