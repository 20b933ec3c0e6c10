// The browser build's entry: the same command line (the page makes it from the address's
// parameters, app/web/page.js) and the same runs as the desktop's, driven by the browser's
// main loop, which calls back once a display refresh: a page that never returns from main
// would never draw.
#include "app/ExitStatus.hpp"
#include "app/Game.hpp"
#include "app/HeadlessRun.hpp"
#include "app/Options.hpp"
#include "app/WindowRun.hpp"

#include <chrono>
#include <emscripten/emscripten.h>
#include <memory>
#include <string>
#include <string_view>

// The page's side, in JavaScript.
EM_JS(void, throngTellPageRunEnded, (int status), {
    if (Module.throngEnded) {
        Module.throngEnded(status);
    }
});
EM_JS(void, throngTellPageScene, (const char* name), {
    if (Module.throngScene) {
        Module.throngScene(UTF8ToString(name));
    }
});

namespace throng {
namespace {

// A headless run draws nothing: it steps as many frames as fit in most of a display frame,
// so a whole match plays in seconds while the page stays responsive.
constexpr std::chrono::milliseconds kHeadlessTurn{12};

// The page hears each scene the game loads (its title follows, and the console says it).
class PageScenes : public EngineSystem {
  public:
    void sceneLoaded(std::string_view name) override {
        throngTellPageScene(std::string(name).c_str());
    }
};

struct BrowserRun {
    std::unique_ptr<RunLoop> loop;
    bool headless = false;
};

void endRun(BrowserRun* run, int status) {
    delete run; // the main loop held it until now
    throngTellPageRunEnded(status);
}

void turn(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    bool going = run->loop->frame();
    if (run->headless) {
        const auto until = std::chrono::steady_clock::now() + kHeadlessTurn;
        while (going && std::chrono::steady_clock::now() < until) {
            going = run->loop->frame();
        }
    }
    if (!going) {
        const int status = run->loop->end();
        emscripten_cancel_main_loop();
        endRun(run, status);
    }
}

int start(int argc, char** argv) {
    const ParseResult parsed = parseCommandLine(argc, argv);
    if (parsed.exitCode) {
        throngTellPageRunEnded(*parsed.exitCode);
        return *parsed.exitCode;
    }
    RunOptions options = parsed.options;
    if (const std::optional<int> refused = prepareRun(options)) {
        throngTellPageRunEnded(*refused);
        return *refused;
    }
    // Lives until its last frame, which the main loop reaches after main has returned.
    auto* run = new BrowserRun;
    run->headless = options.headless;
    if (options.headless) {
        run->loop = std::make_unique<HeadlessRun>(options);
    } else {
        run->loop = std::make_unique<WindowRun>(options);
    }
    run->loop->game().engine().addSystem(std::make_unique<PageScenes>());
    if (const std::optional<int> early = run->loop->begin()) {
        endRun(run, *early);
        return *early;
    }
    emscripten_set_main_loop_arg(turn, run, 0, false);
    return kExitDone;
}

} // namespace
} // namespace throng

int main(int argc, char** argv) {
    return throng::start(argc, argv);
}
