#include "app/WindowRun.hpp"

#include "app/ExitStatus.hpp"
#include "app/PauseControl.hpp"
#include "engine/platform/PlatformWindow.hpp"

#include <algorithm>
#include <limits>

namespace throng {

WindowRun::WindowRun(const RunOptions& options) : GameRun(options) {}

WindowRun::~WindowRun() = default;

std::optional<int> WindowRun::begin() {
    Engine& engine = game_.engine();
    WindowSettings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.fullscreen = options_.fullscreen;
    std::string error;
    window_ = PlatformWindow::open(engine, settings, error);
    if (!window_) {
        engine.log().error("throng: " + error);
        return kExitFailed;
    }
    if (game_.replaying()) {
        window_->followEngineScreen();
    }
    if (!game_.start()) {
        return kExitRefused;
    }
    capture_ = !options_.screenshot.empty();
    frames_ = options_.frames.value_or(
        capture_ && !moment_.active() ? 1 : std::numeric_limits<long long>::max());
    // Unattended runs (pictures, the bot) play on whatever has the focus.
    pauseOnFocusLoss_ = !capture_ && !options_.autoplay;
    pacer_ = std::make_unique<FramePacer>(
        FramePacer::choose(window_->vsync() != "off", window_->refreshRate()),
        FramePacer::steadyClock());
    if (!capture_) {
        engine.log().write(
            std::string("frames paced by ") +
            (pacer_->pacing() == FramePacer::Pacing::Display ? "the display" : "a 60/s limiter"));
    }
    return std::nullopt;
}

bool WindowRun::frame() {
    if (done_ >= frames_ || !game_.running()) {
        return false;
    }
    // A loop that is called back (the browser's) comes again before the slot is over.
    if (!capture_ && !pacer_->slotOpen()) {
        return true;
    }
    Engine& engine = game_.engine();
    if (!window_->handleEvents()) {
        return false;
    }
    if (window_->takeFocusLoss() && pauseOnFocusLoss_) {
        if (PauseControl* pause = game_.pauseControl()) {
            pause->open();
        }
    }
    if (window_->minimised()) {
        if (!window_->waitWhileMinimised()) {
            return false;
        }
        pacer_->restart(); // the pause is not game time
        if (window_->minimised()) {
            return true; // a hidden browser tab: nothing runs until it shows again
        }
    }
    // Within the frame times a replay of this run reads back.
    const float measured =
        std::clamp(static_cast<float>(pacer_->startFrame()), kMinFrameTime, kMaxFrameTime);
    game_.step(capture_ ? options_.frameTime : measured);
    const bool stop = moment_.due(engine, done_);
    window_->draw();
    if (capture_ && (moment_.active() ? stop : done_ + 1 == frames_)) {
        std::string error;
        if (!window_->saveScreenshot(options_.screenshot, error)) {
            engine.log().error("throng: screenshot not saved: " + error);
            failed_ = kExitFailed;
            return false;
        }
        engine.log().write("screenshot " + options_.screenshot);
    }
    ++done_;
    if (stop) {
        return false;
    }
    // A picture run advances by its fixed frame time and need not wait in real time.
    if (!capture_) {
        pacer_->endFrame();
    }
    window_->show();
    return true;
}

int WindowRun::end() {
    if (failed_) {
        return *failed_;
    }
    Engine& engine = game_.engine();
    const int status = game_.finish();
    if (moment_.active() && !moment_.reached()) {
        engine.log().error("throng: " + moment_.missed(engine.time().frameCount));
        return kExitMomentMissed;
    }
    return status;
}

int runWindowed(const RunOptions& options) {
    WindowRun run(options);
    return runToEnd(run);
}

} // namespace throng
