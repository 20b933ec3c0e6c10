#include "app/WindowRun.hpp"

#include "app/ExitStatus.hpp"
#include "app/FramePacer.hpp"
#include "app/Game.hpp"
#include "app/PauseControl.hpp"
#include "engine/platform/PlatformWindow.hpp"

#include <algorithm>
#include <limits>

namespace throng {

int runWindowed(const RunOptions& options) {
    Game game(options);
    Engine& engine = game.engine();
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    std::string error;
    std::unique_ptr<PlatformWindow> window = PlatformWindow::open(engine, settings, error);
    if (!window) {
        engine.log().error("throng: " + error);
        return kExitFailed;
    }
    if (game.replaying()) {
        window->followEngineScreen();
    }
    if (!game.start()) {
        return kExitRefused;
    }
    const bool capture = !options.screenshot.empty();
    MomentWatch moment(options.until);
    const long long frames = options.frames.value_or(
        capture && !moment.active() ? 1 : std::numeric_limits<long long>::max());
    // Unattended runs (pictures, the bot) play on whatever has the focus.
    const bool pauseOnFocusLoss = !capture && !options.autoplay;
    FramePacer pacer(FramePacer::choose(window->vsync() != "off", window->refreshRate()),
                     FramePacer::steadyClock());
    if (!capture) {
        engine.log().write(
            std::string("frames paced by ") +
            (pacer.pacing() == FramePacer::Pacing::Display ? "the display" : "a 60/s limiter"));
    }
    for (long long i = 0; i < frames && game.running(); ++i) {
        if (!window->handleEvents()) {
            break;
        }
        if (window->takeFocusLoss() && pauseOnFocusLoss) {
            if (PauseControl* pause = game.pauseControl()) {
                pause->open();
            }
        }
        if (window->minimised()) {
            if (!window->waitWhileMinimised()) {
                break;
            }
            pacer.restart(); // the pause is not game time
        }
        // Within the frame times a replay of this run reads back.
        const float measured =
            std::clamp(static_cast<float>(pacer.startFrame()), kMinFrameTime, kMaxFrameTime);
        game.step(capture ? options.frameTime : measured);
        const bool stop = moment.due(engine, i);
        window->draw();
        if (capture && (moment.active() ? stop : i + 1 == frames)) {
            if (!window->saveScreenshot(options.screenshot, error)) {
                engine.log().error("throng: screenshot not saved: " + error);
                return kExitFailed;
            }
            engine.log().write("screenshot " + options.screenshot);
        }
        if (stop) {
            break;
        }
        // A picture run advances by its fixed frame time and need not wait in real time.
        if (!capture) {
            pacer.endFrame();
        }
        window->show();
    }
    const int status = game.finish();
    if (moment.active() && !moment.reached()) {
        engine.log().error("throng: " + moment.missed(engine.time().frameCount));
        return kExitMomentMissed;
    }
    return status;
}

} // namespace throng
