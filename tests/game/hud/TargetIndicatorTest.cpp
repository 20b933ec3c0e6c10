/*
 * Places one target in front of a camera, runs a frame and checks both the placement the marker
 * reports and the image the GUI pass was asked to draw. The painter here is a recorder added to
 * the engine as a system: it keeps images, ignores boxes and labels, and says through a flag
 * whether an end screen covers the match. The engine, painter and marker are null until make has
 * run, so a test calls it first.
 */
#include "hud/TargetIndicator.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/System.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "tests/game/support/TestWorld.hpp"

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

TEST_P(IndicatorScreens, AStraightAheadTargetIsMarkedAtTheCentre) {
    const ScreenCase& c = GetParam();
    make(c.screen, Vec3{0.0f, 0.0f, 10.0f});
    EXPECT_EQ(TargetIndicator::rangeFor(c.screen), c.range);

    TargetIndicator::Placement at;
    ASSERT_TRUE(marker->placement(at));
    // Halved as whole numbers: 999 by 601 has its centre at 499 and 300, not at 499.5 and 300.5.
    const Vec2 centre{static_cast<float>(static_cast<int>(c.screen.x) / 2),
                      static_cast<float>(static_cast<int>(c.screen.y) / 2)};
    // The corner of the box, not its middle, lands on the target's point, and the drawing turns
    // about that same corner.
    EXPECT_EQ(at.box.min, centre);
    EXPECT_FLOAT_EQ(at.box.size().x, c.side);
    EXPECT_FLOAT_EQ(at.box.size().y, c.side);
    // This holds for the narrow screen as well, where the side is 0: the marker is still placed
    // and drawn, only with a box of no size.
    ASSERT_EQ(painter->images.size(), 1u);
    EXPECT_EQ(painter->images[0].pivot, centre) << "turned about its own top-left corner";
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

TEST_F(Indicator, AnUpperRightTargetIsMarkedUpAndToTheRight) {
    make(Vec2{1920, 1080}, Vec3{3.0f, 2.0f, 10.0f});
    TargetIndicator::Placement at;
    ASSERT_TRUE(marker->placement(at));
    EXPECT_GT(at.box.min.x, 960.0f);
    // Screen y grows downwards, so a target above the middle has a y below 540, half of 1080. To
    // the right means an x above 960, half of 1920.
    EXPECT_LT(at.box.min.y, 540.0f);
}

} // namespace
} // namespace throng::testing
