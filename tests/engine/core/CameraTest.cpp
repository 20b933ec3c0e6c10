/*
 * Checks that a camera's conversions between screen pixels and world points undo each other and
 * agree with its picking ray. One parameterised test runs over several placements; two plain tests
 * on the same fixture pin the screen's axes and its dependence on the screen size. Screen points
 * are pixels with y growing downwards, and their z is the depth from the camera.
 */
#include "tests/engine/support/ScreenFixture.hpp"

namespace throng::testing {
namespace {

struct CameraCase {
    const char* name;
    Vec3 position;
    Vec3 target;
    Vec2 screen;
};

// Serves TEST_P and TEST_F alike; GetParam() may be called only in the TEST_P body, as the TEST_F
// ones carry no case.
class CameraConversions : public ScreenTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraConversions, ScreenAndWorldRoundTrip) {
    const CameraCase& c = GetParam();
    Camera& camera = addCamera(c.position, c.target);
    for (float depth : {0.5f, 3.0f, 40.0f, 600.0f}) {
        const Vec3 world = camera.screenToWorldPoint({c.screen.x, c.screen.y, depth});
        const Vec3 back = camera.worldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 0.05f) << "depth " << depth;
        EXPECT_NEAR(back.y, c.screen.y, 0.05f) << "depth " << depth;
        // The tolerance grows with the depth: 0.0005 at 0.5, but 0.6 at 600.
        EXPECT_NEAR(back.z, depth, depth * 1e-3f);
    }
    // The picking ray goes through every world point drawn at that pixel.
    const Ray ray = camera.screenPointToRay(c.screen);
    const Vec3 far = camera.screenToWorldPoint({c.screen.x, c.screen.y, 50.0f});
    const Vec3 toFar = far - ray.origin;
    // Between unit vectors the cross product's length is the sine of their angle, so near zero
    // means parallel.
    EXPECT_NEAR(glm::length(glm::cross(unit(toFar), ray.direction)), 0.0f, 1e-3f);
    // Opposite directions would also pass the cross product check; a positive dot product rules
    // out a ray pointing backwards.
    EXPECT_GT(glm::dot(toFar, ray.direction), 0.0f);
}

// The overhead case sits 0.01 off its target in z, so its view is not exactly vertical. Case names
// become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Placements, CameraConversions,
    ::testing::Values(CameraCase{"straight", {0, 0, -10}, {0, 0, 0}, {640, 360}},
                      CameraCase{"corner", {0, 0, -10}, {0, 0, 0}, {3, 717}},
                      CameraCase{"arena", {0, 24, -34}, {0, 0, 2}, {1000, 120}},
                      CameraCase{"overhead", {5, 30, 5.01f}, {5, 0, 5}, {200, 600}},
                      CameraCase{"sideways", {-20, 3, 7}, {10, 1, -4}, {1279, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraConversions, ScreenAxesMatchTheWorldAsThePlayerSeesIt) {
    // Looking along +z: +x is to the right of the screen and +y is up (smaller pixel y).
    Camera& camera = addCamera({0, 0, -10}, {0, 0, 0});
    const Vec3 centre = camera.worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    EXPECT_GT(camera.worldToScreenPoint({1, 0, 0}).x, centre.x);
    EXPECT_LT(camera.worldToScreenPoint({0, 1, 0}).y, centre.y);
    EXPECT_LT(camera.worldToScreenPoint({0, 0, -20}).z, 0.0f); // behind the camera
}

TEST_F(CameraConversions, FollowsTheScreenSize) {
    Camera& camera = addCamera({0, 0, -10}, {0, 0, 0});
    // Resized after the camera was made, so a size remembered from its creation would fail here.
    engine.setScreenSize({800, 1600});
    const Vec3 centre = camera.worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400.0f, 0.01f);
    EXPECT_NEAR(centre.y, 800.0f, 0.01f);
    const Vec3 world = camera.screenToWorldPoint({790, 20, 12});
    const Vec3 back = camera.worldToScreenPoint(world);
    EXPECT_NEAR(back.x, 790.0f, 0.05f);
    EXPECT_NEAR(back.y, 20.0f, 0.05f);
}

} // namespace
} // namespace throng::testing
