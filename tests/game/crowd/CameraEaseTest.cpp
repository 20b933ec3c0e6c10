#include "crowd/CameraEase.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// At any frame length the camera sets off gently, moves only toward the target, never passes
// it and settles on it.
class CameraEaseAtFrameLength : public ::testing::TestWithParam<float> {};

TEST_P(CameraEaseAtFrameLength, SetsOffGentlyNeverOvershootsAndSettles) {
    const float dt = GetParam();
    CameraEase ease;
    ease.pull(5.0f);
    std::vector<float> moves;
    for (float t = 0.0f; t < 3.0f; t += dt) {
        moves.push_back(ease.step(dt));
        EXPECT_GE(moves.back(), 0.0f) << "backs off the wrong way at " << t << " s";
        EXPECT_LE(ease.shown(), 5.0f) << "overshoots at " << t << " s";
    }
    EXPECT_NEAR(ease.shown(), 5.0f, 1e-2f);
    if (dt < 0.05f) {
        // Eases in: the first frame is the slowest of the first few, no jump at the start.
        ASSERT_GT(moves.size(), 3u);
        EXPECT_LT(moves[0], moves[1]);
        EXPECT_LT(moves[0], 5.0f * dt);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, CameraEaseAtFrameLength,
                         ::testing::Values(1.0f / 144.0f, 1.0f / 60.0f, 0.1f, 1.0f / 3.0f));

TEST(CameraEase, TheTargetStaysBetweenTheAuthoredPlaceAndTheFarthest) {
    CameraEase ease;
    ease.pull(-3.0f);
    EXPECT_EQ(ease.target(), CameraEase::kNearest);
    ease.pull(2.0f);
    ease.pull(-1.0f);
    EXPECT_FLOAT_EQ(ease.target(), 1.0f);
    ease.pull(CameraEase::kFarthest * 2.0f);
    EXPECT_EQ(ease.target(), CameraEase::kFarthest);
    EXPECT_EQ(ease.step(0.0f), 0.0f);
}

TEST(CameraEase, FollowsATargetThatKeepsMovingAndComesBackWhenItReturns) {
    CameraEase ease;
    const float dt = 1.0f / 60.0f;
    // A long fight: the target backs off steadily; the camera keeps up a short way behind.
    for (int i = 0; i < 120; ++i) {
        ease.pull(2.5f * dt);
        ease.step(dt);
    }
    EXPECT_NEAR(ease.target(), 5.0f, 1e-3f);
    EXPECT_GT(ease.shown(), 5.0f - 2.5f * CameraEase::kSmoothTime * 1.5f);
    EXPECT_LT(ease.shown(), 5.0f);
    ease.pull(-5.0f);
    for (int i = 0; i < 240; ++i) {
        ease.step(dt);
    }
    EXPECT_NEAR(ease.shown(), 0.0f, 1e-2f);
}

} // namespace
} // namespace throng::testing
