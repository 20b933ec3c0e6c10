#include "hud/TargetIndicator.hpp"

#include "crowd/CameraEase.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/System.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace throng::testing {
namespace {

// Records what the GUI pass draws.
class DrawnMarkers : public EngineSystem, public GuiPainter {
  public:
    struct Drawn {
        Rect rect;
        float rotation;
        Vec2 pivot;
    };
    // Grows with every frame drawn and is never emptied here, so a test that runs more than the
    // one frame in make has to clear it before looking again.
    std::vector<Drawn> images;
    bool covered = false;
    bool matchCovered() const override { return covered; }
    void box(const Rect&, Color, float, Vec2) override {}
    void label(const Rect&, const std::string&, Color, float, float, Vec2) override {}
    void image(const Rect& rect, const Texture&, Color, float rotation, Vec2 pivot) override {
        images.push_back({rect, rotation, pivot});
    }
};

// A camera at the origin looking along +z and one target cube with the marker on it, on a
// screen of the size the case gives.
class Indicator : public ::testing::Test {
  protected:
    // The screen size and the painter are in place before the scene is built, and the frame at the
    // end means one frame's drawing is already recorded on return.
    void make(Vec2 screen, Vec3 targetAt) {
        engine = makeTestEngine(dataDir.path());
        engine->setScreenSize(screen);
        painter = &engine->addSystem(std::make_unique<DrawnMarkers>());
        engine->build([&] {
            SceneObject& camera = engine->createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.add<Camera>();
            SceneObject& target = engine->createObject("Target");
            target.transform().setPosition(targetAt);
            target.add<MeshRenderer>();
            marker = &target.add<TargetIndicator>();
        });
        engine->frame(kTick);
    }

    TestFolder dataDir;
    std::unique_ptr<Engine> engine;
    // Both pointers only borrow: the engine owns the painter and the scene, so they are good for
    // as long as the engine is.
    DrawnMarkers* painter = nullptr;
    TargetIndicator* marker = nullptr;
};

// One screen size with the range and the marker side expected for it.
struct ScreenCase {
    const char* name;
    Vec2 screen;
    Vec2 range;
    float side;
};

class IndicatorScreens : public Indicator, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(IndicatorScreens, AStraightAheadTargetIsMarkedAtTheCentrePointingUp) {
    const ScreenCase& c = GetParam();
    make(c.screen, Vec3{0.0f, 0.0f, 10.0f});
    EXPECT_EQ(TargetIndicator::rangeFor(c.screen), c.range);

    TargetIndicator::Placement at;
    ASSERT_TRUE(marker->placement(at));
    const Vec2 centre{static_cast<float>(static_cast<int>(c.screen.x) / 2),
                      static_cast<float>(static_cast<int>(c.screen.y) / 2)};
    // Where the target shows: the screen's middle, which is half a pixel off the whole pixel
    // of an odd screen.
    EXPECT_NEAR(at.box.center().x, centre.x, 0.5f);
    EXPECT_NEAR(at.box.center().y, centre.y, 0.5f);
    EXPECT_FLOAT_EQ(at.angle, 0.0f);
    EXPECT_FLOAT_EQ(at.box.size().x, c.side);
    EXPECT_FLOAT_EQ(at.box.size().y, c.side);
    ASSERT_EQ(painter->images.size(), 1u);
    EXPECT_EQ(painter->images[0].pivot, at.box.center()) << "turned about its own centre";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IndicatorScreens,
                         ::testing::Values(ScreenCase{"Narrow480", {480, 800}, {200, 343}, 0.0f},
                                           ScreenCase{"Hd1280", {1280, 720}, {533.5f, 309}, 100.0f},
                                           ScreenCase{
                                               "FullHd1920", {1920, 1080}, {800, 463}, 150.0f},
                                           ScreenCase{"Odd999", {999, 601}, {416.5f, 258}, 50.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Indicator, ATargetOffScreenDrawsNothing) {
    // Ten units behind the camera. The same distance in front is marked in the centre, so only the
    // side differs.
    make(Vec2{1920, 1080}, Vec3{0.0f, 0.0f, -10.0f});
    EXPECT_FALSE(marker->visible());
    TargetIndicator::Placement at;
    EXPECT_FALSE(marker->placement(at));
    EXPECT_TRUE(painter->images.empty());
}

TEST_F(Indicator, AnEndScreenOverTheMatchKeepsTheMarkerOff) {
    make(Vec2{1920, 1080}, Vec3{0.0f, 0.0f, 10.0f});
    ASSERT_FALSE(painter->images.empty());
    // Without this the image from make's frame would still be in the list and the check for an
    // empty one would fail.
    painter->images.clear();
    painter->covered = true;
    engine->frame(kTick);
    EXPECT_TRUE(painter->images.empty());
    painter->covered = false;
    engine->frame(kTick);
    EXPECT_FALSE(painter->images.empty()) << "the marker comes back with the match";
}

// The player's camera as the level's player template places it over a leader at the origin:
// up and behind, looking down at the arena ahead (north, +z), with its narrow lens.
class LevelCamera : public Indicator {
  protected:
    void make(Vec3 targetAt) {
        engine = makeTestEngine(dataDir.path());
        engine->setScreenSize(kScreen);
        painter = &engine->addSystem(std::make_unique<DrawnMarkers>());
        engine->build([&] {
            SceneObject& view = engine->createObject("Main Camera");
            view.setTag("MainCamera");
            const Vec3 lookAt{0.0f, 0.0f, 2.0f};
            const Vec3 at = lookAt + (Vec3{0.0f, 11.0f, -8.0f} - lookAt) * kPlayerCameraReach;
            view.transform().setPosition(at);
            view.transform().setRotation(lookRotation(lookAt - at));
            camera = &view.add<Camera>();
            camera->fieldOfView = kPlayerCameraFieldOfView;
            SceneObject& target = engine->createObject("Target");
            target.transform().setPosition(targetAt);
            target.add<MeshRenderer>();
            marker = &target.add<TargetIndicator>();
        });
        engine->frame(kTick);
    }

    static constexpr Vec2 kScreen{1280.0f, 720.0f};
    static constexpr Vec2 kCentre{640.0f, 360.0f};
    Camera* camera = nullptr;
};

// Which way a marker turned by `degrees` points on the screen (y down).
Vec2 pointing(float degrees) {
    const float radians = degrees / 57.29578f;
    return Vec2{std::sin(radians), -std::cos(radians)};
}

struct MarkerCase {
    const char* name;
    Vec3 target;
    // Whether the target shows inside the margin box (the marker sits on it) or between the
    // box and the screen's edge (the marker stops at the box).
    bool inside;
    // The way the marker points, roughly: (0, -1) up the screen, (1, 0) to the right.
    Vec2 heading;
};

class LevelMarkers : public LevelCamera, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(LevelMarkers, TheMarkerStaysInTheMarginAndPointsAtTheTarget) {
    const MarkerCase& c = GetParam();
    make(c.target);
    ASSERT_TRUE(marker->visible()) << "only a target on screen is marked";
    TargetIndicator::Placement at;
    ASSERT_TRUE(marker->placement(at));

    const Vec2 range = TargetIndicator::rangeFor(kScreen);
    const Vec2 centre = at.box.center();
    EXPECT_LE(std::abs(centre.x - kCentre.x), range.x + 0.01f);
    EXPECT_LE(std::abs(centre.y - kCentre.y), range.y + 0.01f);

    const Vec3 seen = camera->worldToScreenPoint(c.target);
    const Vec2 shown{seen.x, seen.y};
    const Vec2 way = pointing(at.angle);
    if (c.inside) {
        EXPECT_NEAR(glm::length(centre - shown), 0.0f, 0.01f) << "on the target";
    } else {
        const Vec2 off = glm::abs(centre - kCentre);
        EXPECT_TRUE(std::abs(off.x - range.x) < 0.01f || std::abs(off.y - range.y) < 0.01f)
            << "on the margin";
        EXPECT_GT(glm::dot(unit(Vec3{shown - centre, 0.0f}), Vec3{way, 0.0f}), 0.999f)
            << "the target lies straight ahead of the marker";
    }
    // From the screen's centre, the marker and the target lie the same way.
    EXPECT_GT(glm::dot(unit(Vec3{shown - kCentre, 0.0f}), Vec3{way, 0.0f}), 0.999f);
    EXPECT_GT(glm::dot(way, c.heading), 0.7f) << "points " << way.x << ", " << way.y;
}

INSTANTIATE_TEST_SUITE_P(
    Arena, LevelMarkers,
    ::testing::Values(MarkerCase{"North", {0.0f, 1.0f, 8.0f}, true, {0.0f, -1.0f}},
                      MarkerCase{"South", {0.0f, 1.0f, -3.0f}, true, {0.0f, 1.0f}},
                      MarkerCase{"East", {7.0f, 1.0f, 2.0f}, true, {1.0f, 0.0f}},
                      MarkerCase{"West", {-7.0f, 1.0f, 2.0f}, true, {-1.0f, 0.0f}},
                      MarkerCase{"NorthNearTheMargin", {0.0f, 1.0f, 16.5f}, false, {0.0f, -1.0f}},
                      MarkerCase{"EastNearTheMargin", {13.0f, 1.0f, 2.0f}, false, {1.0f, 0.0f}},
                      MarkerCase{
                          "SouthWestNearTheMargin", {-11.0f, 1.0f, -6.0f}, false, {-0.7f, 0.7f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCamera, ATargetStraightAheadGetsAMarkerAtTheCentrePointingUp) {
    make(Vec3{0.0f, 0.0f, 2.0f});
    TargetIndicator::Placement at;
    ASSERT_TRUE(marker->placement(at));
    EXPECT_NEAR(at.box.center().x, kCentre.x, 0.01f);
    EXPECT_NEAR(at.box.center().y, kCentre.y, 0.01f);
    EXPECT_NEAR(at.angle, 0.0f, 0.01f);
}

// The projection of a point behind the camera is mirrored through the centre; the marker still
// points the right way, from the margin.
TEST(IndicatorAim, ATargetBehindTheCameraIsPointedAtFromTheMargin) {
    const Vec2 centre{640.0f, 360.0f};
    const Vec2 range{533.5f, 309.0f};
    struct Case {
        Vec2 point;
        float depth;
        Vec2 at;
        float angle;
    };
    const Case cases[] = {
        {{700.0f, 360.0f}, 5.0f, {700.0f, 360.0f}, 90.0f},   // in front, inside: on it
        {{2000.0f, 360.0f}, 5.0f, {1173.5f, 360.0f}, 90.0f}, // in front, far right: at the edge
        {{700.0f, 360.0f}, -5.0f, {106.5f, 360.0f}, -90.0f}, // behind, seen right: it is left
        {{640.0f, 300.0f}, -5.0f, {640.0f, 669.0f}, 180.0f}, // behind, seen up: it is down
        {{640.0f, 360.0f}, 5.0f, {640.0f, 360.0f}, 0.0f},    // straight ahead: up
    };
    for (const Case& c : cases) {
        const TargetIndicator::Aim aim = TargetIndicator::aimAt(centre, range, c.point, c.depth);
        EXPECT_NEAR(aim.at.x, c.at.x, 0.01f) << c.point.x << " " << c.depth;
        EXPECT_NEAR(aim.at.y, c.at.y, 0.01f) << c.point.y << " " << c.depth;
        EXPECT_NEAR(aim.angle, c.angle, 0.01f) << c.point.x << " " << c.depth;
    }
}

} // namespace
} // namespace throng::testing
