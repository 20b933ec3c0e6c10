#include "app/FramePacer.hpp"

#include <chrono>
#include <cmath>
#include <thread>

namespace throng {

namespace {
// A display that really holds swaps never returns them this much sooner than its period.
constexpr double kTooFastShare = 0.75;
// Consecutive such frames before the pacer stops trusting the display.
constexpr int kTooFastFrames = 30;
// How early in a slot a call back may start its frame (slotOpen).
constexpr double kEarlyShare = 0.25;
} // namespace

FramePacer::TimeSource FramePacer::steadyClock() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point origin = Clock::now();
    TimeSource source;
    source.now = [origin] { return std::chrono::duration<double>(Clock::now() - origin).count(); };
#if defined(__EMSCRIPTEN__)
    // The page's main loop calls again at its next refresh; slotOpen says then whether it is time.
    source.sleepUntil = [](double) {};
#else
    source.sleepUntil = [origin](double seconds) {
        std::this_thread::sleep_until(origin + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds)));
    };
#endif
    return source;
}

FramePacer::Pacing FramePacer::choose(bool vsyncOn, double refreshRate) {
    return vsyncOn && std::abs(refreshRate - kFrameRate) <= 1.0 ? Pacing::Display : Pacing::Limiter;
}

FramePacer::FramePacer(Pacing pacing, TimeSource time) : pacing_(pacing), time_(std::move(time)) {}

double FramePacer::startFrame() {
    const double now = time_.now();
    if (!started_) {
        started_ = true;
        lastStart_ = now;
        deadline_ = now + period_;
        return period_;
    }
    const double interval = now - lastStart_;
    lastStart_ = now;
    if (pacing_ == Pacing::Display) {
        watchDisplay(interval);
    }
    return interval;
}

void FramePacer::watchDisplay(double interval) {
    fastFrames_ = interval < period_ * kTooFastShare ? fastFrames_ + 1 : 0;
    if (fastFrames_ >= kTooFastFrames) {
        pacing_ = Pacing::Limiter;
        deadline_ = lastStart_ + period_;
    }
}

void FramePacer::endFrame() {
    if (pacing_ != Pacing::Limiter || !started_) {
        return;
    }
    const double now = time_.now();
    if (now < deadline_) {
        time_.sleepUntil(deadline_);
        deadline_ += period_;
    } else if (now - deadline_ < period_) {
        deadline_ += period_; // a little late: the next slot is shorter
    } else {
        deadline_ = now + period_; // far behind: no burst of frames to catch up
    }
}

bool FramePacer::slotOpen() const {
    if (pacing_ != Pacing::Limiter || !started_) {
        return true;
    }
    // endFrame moved the deadline to the end of the next slot; that slot starts a period before.
    return time_.now() >= deadline_ - period_ - period_ * kEarlyShare;
}

void FramePacer::restart() {
    started_ = false;
    fastFrames_ = 0;
}

} // namespace throng
