// The eased arena drag: it follows the hand without jerks, arrives, and never lags far.
#include "engine/core/PointerSmoother.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace throng {
namespace {

// Gives exactly zero only when both coordinates match, which the arrival loop below uses as its
// stop.
float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(PointerSmoother, AJumpOfTheHandIsFollowedSmoothlyAndReached) {
    PointerSmoother smoother;
    smoother.start({100.0f, 100.0f});
    EXPECT_EQ(smoother.advance(0.016f), (Vec2{100.0f, 100.0f}))
        << "a drag starts where it went down";
    const Vec2 hand{500.0f, 400.0f};
    smoother.aim(hand);
    // The hand is 400 across and 300 down from the start, so this begins at 500.
    float left = distance(smoother.position(), hand);
    float step = 0.0f;
    int frames = 0;
    // The cap of 120 frames ends the loop even if the pointer never arrives exactly.
    for (; frames < 120 && left > 0.0f; ++frames) {
        const Vec2 before = smoother.position();
        const float now = distance(smoother.advance(1.0f / 60.0f), hand);
        EXPECT_LT(now, left) << "it only ever closes in";
        const float moved = distance(before, smoother.position());
        // The first frame has no earlier step to compare with, and the arriving frame is left out
        // because it may cover whatever distance remains.
        if (frames > 0 && now > 0.0f) {
            EXPECT_LT(moved, step) << "each frame's step is smaller than the last: no jerk";
        }
        step = moved;
        left = now;
    }
    EXPECT_EQ(smoother.position(), hand) << "arrives exactly";
    EXPECT_LT(frames, 30) << "within half a second at 60 frames a second";
}

// Splitting the time constant into n steps leaves exp(-1/n) of the gap after each, so exp(-1)
// after all of them. From 0 towards 1000 that gives about 632.1 for 1, 3 or 10 steps.
TEST(PointerSmoother, ItCovers63PercentInItsTimeConstantWhateverTheFrameRate) {
    for (int steps : {1, 3, 10}) {
        PointerSmoother smoother;
        smoother.start({0.0f, 0.0f});
        smoother.aim({1000.0f, 0.0f});
        for (int i = 0; i < steps; ++i) {
            smoother.advance(PointerSmoother::kSeconds / static_cast<float>(steps));
        }
        EXPECT_NEAR(smoother.position().x, 1000.0f * (1.0f - std::exp(-1.0f)), 0.5f) << steps;
    }
}

TEST(PointerSmoother, AStalledFrameDoesNotFlingOrStrandThePointer) {
    PointerSmoother smoother;
    smoother.start({0.0f, 0.0f});
    smoother.aim({1000.0f, 0.0f});
    const Vec2 after = smoother.advance(10.0f);
    EXPECT_GT(after.x, 990.0f);
    EXPECT_LE(after.x, 1000.0f) << "never past the hand";
    // Aiming back at zero makes a large step towards the hand visible, as it would pull x below
    // 990.
    smoother.aim({0.0f, 0.0f});
    EXPECT_GE(smoother.advance(-1.0f).x, 990.0f) << "a clock that went back moves nothing";
}

} // namespace
} // namespace throng
