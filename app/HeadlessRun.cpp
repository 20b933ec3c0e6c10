#include "app/HeadlessRun.hpp"

#include "app/ExitStatus.hpp"
#include "content/levels/LevelFailure.hpp"

#include <limits>
#include <sstream>

namespace throng {

HeadlessRun::HeadlessRun(const RunOptions& options) : GameRun(options) {}

std::optional<int> HeadlessRun::begin() {
    if (!game_.start()) {
        return kExitRefused;
    }
    frames_ = options_.frames.value_or(std::numeric_limits<long long>::max());
    framesBefore_ = game_.engine().time().frameCount;
    began_ = std::chrono::steady_clock::now();
    return std::nullopt;
}

bool HeadlessRun::frame() {
    if (done_ >= frames_ || !game_.running() || LevelFailure::find(game_.engine())) {
        return false;
    }
    game_.step(options_.frameTime);
    return !moment_.due(game_.engine(), done_++);
}

int HeadlessRun::end() {
    Engine& engine = game_.engine();
    // A level that cannot open ends an unattended run as a failure: nobody sees the menu.
    if (const LevelFailure* failure = LevelFailure::find(engine)) {
        engine.log().error("throng: " + failure->message);
        return kExitFailed;
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - began_;
    // What a long unattended run needs to show: how crowded the arena got and what it cost.
    const std::uint64_t ran = engine.time().frameCount - framesBefore_;
    // Said on standard error, never standard output: that is for result lines.
    std::ostringstream summary;
    summary << "headless run: " << ran << " frames, " << engine.findAllWithTag("Food").size()
            << " food figures, " << (ran > 0 ? spent.count() / static_cast<double>(ran) : 0.0)
            << " ms per frame";
    game_.logRoute().report(summary.str());
    const int status = game_.finish();
    if (moment_.active() && !moment_.reached()) {
        engine.log().error("throng: " + moment_.missed(engine.time().frameCount));
        return kExitMomentMissed;
    }
    // An autoplay run that found nothing to play did not do what it was asked.
    return game_.autoplayFoundNothing() ? kExitFailed : status;
}

} // namespace throng
