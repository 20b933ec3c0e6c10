#pragma once
#include <functional>

namespace throng {

// Holds a windowed run to 60 frames a second. The game's per-frame rules (a crowd's ring
// widening by a fixed step each frame, the camera backing away, the countdowns) are tuned for
// that rate, so a fast machine must not run them faster.
//
// Where vsync is on and the display refreshes at 60 a second, the display sets the pace and
// the pacer only watches: when swaps come back much faster than the display's rate (a driver
// that accepts vsync and then ignores it) it takes over as a limiter. Everywhere else (vsync
// refused, a 144 Hz display) the limiter waits out each frame's slot of 1/60 s. Slots are
// counted from a running deadline, so a late frame is followed by a shorter wait and the
// average holds at 60; a machine that cannot keep up runs as fast as it can without waiting.
class FramePacer {
  public:
    static constexpr double kFrameRate = 60.0;

    enum class Pacing { Display, Limiter };

    // Seconds on a steady clock, and a wait until such a time; tests pass a fake pair.
    struct TimeSource {
        std::function<double()> now;
        std::function<void(double)> sleepUntil;
    };
    static TimeSource steadyClock();

    // Display pacing needs vsync on a display refreshing at 60 a second (within one frame a
    // second); an unknown rate (0) does not count.
    static Pacing choose(bool vsyncOn, double refreshRate);

    FramePacer(Pacing pacing, TimeSource time);

    // At the start of each loop: the seconds since the previous start (the frame time to
    // simulate); one slot on the first call and after restart().
    double startFrame();
    // After the frame is drawn and before it is shown: waits for the frame's slot to end.
    void endFrame();
    // After a pause (a minimised window): the pause is neither game time nor a late frame.
    void restart();
    // Whether the next frame may start now. Always, where endFrame slept out the slot; the
    // browser's clock never sleeps (its main loop must return to the page), so there a call
    // back from the page's refresh that comes early in the slot runs no frame. A quarter of a
    // slot early counts as on time, so a 60 Hz display's jitter never halves the rate.
    bool slotOpen() const;

    Pacing pacing() const { return pacing_; }

  private:
    void watchDisplay(double interval);

    Pacing pacing_;
    TimeSource time_;
    double period_ = 1.0 / kFrameRate;
    bool started_ = false;
    double lastStart_ = 0.0;
    double deadline_ = 0.0;
    int fastFrames_ = 0;
};

} // namespace throng
