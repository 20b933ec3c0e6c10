// Frame time of the Sandbox scene at 1280x720 in a real window, and the draw calls a frame
// takes. Needs a display: run it under xvfb-run (Mesa's software rasteriser, llvmpipe) or with
// SDL_VIDEODRIVER=offscreen. Each row is labelled with the renderer it ran on. Besides the
// wall-clock time per frame, "cpuMsAllThreads" is the processor time the whole process (the
// software rasteriser's threads included) spent on a frame: on a busy machine that is the
// steadier measure of the work a frame takes.
#include "content/sandbox/SandboxScene.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/PlatformWindow.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/render/RendererDetail.hpp"
#include "engine/render/SceneCollector.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "engine/ui/UiEvents.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <string>

namespace {

using namespace throng;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::unique_ptr<Engine> sandboxEngine(int figures) {
    auto engine = std::make_unique<Engine>();
    engine->addSystem(std::make_unique<UiEvents>(*engine));
    engine->scenes().add("Sandbox", [figures](Engine& e) { buildSandbox(e, figures); });
    return engine;
}

// The detail a case draws at: what the game picks for the renderer it runs on, full whatever
// the renderer, or the player's low detail.
constexpr int kPicked = 0;
constexpr int kFull = 1;
constexpr int kLow = 2;

void windowedFrame(benchmark::State& state) {
    const int figures = static_cast<int>(state.range(0));
    std::unique_ptr<Engine> engine = sandboxEngine(figures);
    auto& detail = engine->addSystem(std::make_unique<DrawDetail>());
    detail.full = state.range(2) == kFull;
    detail.forced = state.range(2) == kLow;
    WindowSettings settings;
    settings.audio = false;
    settings.multisample = static_cast<int>(state.range(1));
    std::string error;
    std::unique_ptr<PlatformWindow> window = PlatformWindow::open(*engine, settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine->loadSceneNow("Sandbox");
    for (int i = 0; i < 5; ++i) { // first uploads and shader builds
        engine->frame(1.0f / 60.0f);
        window->draw();
        window->show();
    }
    const double cpuStart = processSeconds();
    for (auto _ : state) {
        window->handleEvents();
        engine->frame(1.0f / 60.0f);
        window->draw();
        window->show();
    }
    const double cpuSeconds = processSeconds() - cpuStart;
    const RenderStats& s = window->stats();
    state.counters["cpuMsAllThreads"] =
        1000.0 * cpuSeconds /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["drawCalls"] = static_cast<double>(s.drawCalls);
    state.counters["sceneDraws"] = static_cast<double>(s.sceneDrawCalls);
    state.counters["uiDraws"] = static_cast<double>(s.uiDrawCalls);
    state.counters["meshes"] = static_cast<double>(s.meshInstances);
    state.counters["culled"] = static_cast<double>(s.culled);
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["shadows"] = static_cast<double>(s.shadows);
    state.SetLabel(window->rendererName() + ", " + detailName(detail.level()) + " detail");
}
// Arguments: figures, samples per pixel (the window drops them below full detail), detail
// (picked, full or low). The game's window asks for 4 samples per pixel and draws at the
// picked detail: the first two rows are what a player gets.
BENCHMARK(windowedFrame)
    ->Args({2000, 4, kPicked})
    ->Args({8000, 4, kPicked})
    ->Args({2000, 4, kFull})
    ->Args({2000, 0, kFull})
    ->Args({8000, 4, kFull})
    ->Args({8000, 0, kFull})
    ->Args({2000, 4, kLow})
    ->Args({8000, 4, kLow})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU side alone: walking the scene, posing the figures and batching what is seen.
void collectFrame(benchmark::State& state) {
    std::unique_ptr<Engine> engine = sandboxEngine(static_cast<int>(state.range(0)));
    engine->loadSceneNow("Sandbox");
    engine->frame(1.0f / 60.0f);
    SceneCollector collector;
    RenderList list;
    for (auto _ : state) {
        collector.collect(*engine, list);
        benchmark::DoNotOptimize(list.meshInstances());
    }
    state.counters["meshes"] = static_cast<double>(list.meshInstances());
}
BENCHMARK(collectFrame)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The game's own frame (walkers, animators, UI) without drawing, for comparison.
void simulateFrame(benchmark::State& state) {
    std::unique_ptr<Engine> engine = sandboxEngine(static_cast<int>(state.range(0)));
    engine->loadSceneNow("Sandbox");
    for (auto _ : state) {
        engine->frame(1.0f / 60.0f);
    }
}
BENCHMARK(simulateFrame)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
