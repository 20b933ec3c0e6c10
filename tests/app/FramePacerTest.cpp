#include "app/FramePacer.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace throng {
namespace {

constexpr double kSlot = 1.0 / 60.0;

// A clock that moves only when the loop works (work()) or the pacer sleeps, and a display
// whose swaps return at its own refresh (or at once, like a driver that ignores vsync).
class FakeLoop {
  public:
    explicit FakeLoop(FramePacer::Pacing pacing, double refresh = 0.0)
        : refresh_(refresh), pacer_(pacing, FramePacer::TimeSource{[this] { return now_; },
                                                                   [this](double until) {
                                                                       if (until > now_) {
                                                                           now_ = until;
                                                                       }
                                                                   }}) {}

    // Runs `count` loops of `work` seconds each; the frame times the game was handed.
    std::vector<double> run(int count, double work) {
        std::vector<double> frames;
        for (int i = 0; i < count; ++i) {
            frames.push_back(pacer_.startFrame());
            now_ += work;
            pacer_.endFrame();
            if (refresh_ > 0.0) {
                // The swap holds until the next refresh.
                const double period = 1.0 / refresh_;
                now_ = (static_cast<long long>(now_ / period) + 1) * period;
            }
        }
        return frames;
    }
    double now() const { return now_; }
    FramePacer& pacer() { return pacer_; }
    void pause(double seconds) { now_ += seconds; }

  private:
    double now_ = 100.0;
    double refresh_;
    FramePacer pacer_;
};

double averageRate(const std::vector<double>& frames, std::size_t skip) {
    double sum = 0.0;
    for (std::size_t i = skip; i < frames.size(); ++i) {
        sum += frames[i];
    }
    return static_cast<double>(frames.size() - skip) / sum;
}

TEST(FramePacer, TheDisplayPacesOnlyWithVsyncAtSixty) {
    using P = FramePacer::Pacing;
    const struct {
        bool vsync;
        double refresh;
        P expected;
    } cases[] = {{true, 60.0, P::Display},  {true, 59.94, P::Display}, {true, 144.0, P::Limiter},
                 {true, 75.0, P::Limiter},  {true, 30.0, P::Limiter},  {true, 0.0, P::Limiter},
                 {false, 60.0, P::Limiter}, {false, 144.0, P::Limiter}};
    for (const auto& c : cases) {
        EXPECT_EQ(FramePacer::choose(c.vsync, c.refresh), c.expected)
            << "vsync " << c.vsync << " at " << c.refresh << " Hz";
    }
}

TEST(FramePacer, LimiterHoldsSixtyWhateverTheWorkOrDisplay) {
    // Quick frames with no vsync, quick frames on a 144 Hz display, and uneven frames.
    for (double refresh : {0.0, 144.0, 240.0}) {
        FakeLoop loop(FramePacer::Pacing::Limiter, refresh);
        const std::vector<double> frames = loop.run(600, 0.002);
        EXPECT_NEAR(averageRate(frames, 1), 60.0, 0.5) << refresh << " Hz";
        for (std::size_t i = 1; i < frames.size(); ++i) {
            ASSERT_LT(frames[i], 2.0 * kSlot) << "frame " << i << " at " << refresh << " Hz";
        }
    }
}

TEST(FramePacer, LateFramesAreCaughtUpOnAverageAndASlowMachineIsNotHeldBack) {
    FakeLoop uneven(FramePacer::Pacing::Limiter);
    std::vector<double> frames;
    for (int i = 0; i < 300; ++i) {
        // Every third frame overruns its slot by half a slot.
        for (double f : uneven.run(1, i % 3 == 0 ? 1.5 * kSlot : 0.2 * kSlot)) {
            frames.push_back(f);
        }
    }
    EXPECT_NEAR(averageRate(frames, 1), 60.0, 0.5);

    FakeLoop slow(FramePacer::Pacing::Limiter);
    const std::vector<double> slowFrames = slow.run(100, 0.05);
    EXPECT_NEAR(averageRate(slowFrames, 1), 20.0, 0.01);
    // Once it catches up, it does not race through a burst of short frames.
    FakeLoop hiccup(FramePacer::Pacing::Limiter);
    hiccup.run(10, 0.002);
    hiccup.run(1, 0.5);
    const std::vector<double> after = hiccup.run(20, 0.002);
    for (std::size_t i = 1; i < after.size(); ++i) {
        EXPECT_NEAR(after[i], kSlot, 1e-9) << i;
    }
}

TEST(FramePacer, ASixtyHertzDisplayPacesWithoutAnExtraWait) {
    FakeLoop loop(FramePacer::Pacing::Display, 60.0);
    const std::vector<double> frames = loop.run(300, 0.004);
    EXPECT_EQ(loop.pacer().pacing(), FramePacer::Pacing::Display);
    EXPECT_NEAR(averageRate(frames, 2), 60.0, 0.01);
}

TEST(FramePacer, AVsyncThatDoesNotHoldSwapsIsReplacedByTheLimiter) {
    FakeLoop loop(FramePacer::Pacing::Display, 0.0); // swaps return at once
    loop.run(40, 0.001);
    EXPECT_EQ(loop.pacer().pacing(), FramePacer::Pacing::Limiter);
    EXPECT_NEAR(averageRate(loop.run(300, 0.001), 1), 60.0, 0.5);
}

// The browser's way: the clock never sleeps and the page calls back at every refresh of its
// display; a call back that comes early in a slot runs no frame. Whatever the display's rate
// (and a 60 Hz display's jitter around its period), frames come at 60 a second, none late.
TEST(FramePacer, CalledBackAtEachRefreshWithoutSleepingItRunsSixtyFramesASecond) {
    for (const double refresh : {60.0, 59.94, 75.0, 120.0, 144.0, 240.0}) {
        double now = 100.0;
        FramePacer pacer(FramePacer::Pacing::Limiter,
                         FramePacer::TimeSource{[&now] { return now; }, [](double) {}});
        std::vector<double> frames;
        for (int tick = 0; tick < static_cast<int>(refresh) * 10; ++tick) {
            // Call backs about a period apart, a little early or late by turns.
            now = 100.0 + tick / refresh + (tick % 2 == 0 ? 0.0005 : -0.0005);
            if (pacer.slotOpen()) {
                frames.push_back(pacer.startFrame());
                pacer.endFrame();
            }
        }
        EXPECT_NEAR(averageRate(frames, 1), std::min(refresh, 60.0), 0.6) << refresh << " Hz";
        for (std::size_t i = 1; i < frames.size(); ++i) {
            ASSERT_LT(frames[i], 2.0 * kSlot + 0.002)
                << "frame " << i << " at " << refresh << " Hz";
        }
    }
}

TEST(FramePacer, APauseIsNeitherGameTimeNorALateFrame) {
    FakeLoop loop(FramePacer::Pacing::Limiter);
    loop.run(30, 0.002);
    loop.pause(5.0);
    loop.pacer().restart();
    const std::vector<double> frames = loop.run(30, 0.002);
    EXPECT_NEAR(frames.front(), kSlot, 1e-9);
    for (double f : frames) {
        EXPECT_NEAR(f, kSlot, 1e-9);
    }
}

} // namespace
} // namespace throng
