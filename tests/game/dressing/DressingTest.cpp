/*
 * Tests four small scene components: a sun turned by the time of day, a spinning prop, a frame
 * counter and a lamp that picks a preset colour. The sun's angles are first checked as a plain
 * calculation from clock ticks. The other tests build objects inside engine->build, advance the
 * engine by fixed frame lengths and read the component or its object afterwards, so results do not
 * depend on real time.
 */
#include "dressing/FPSMeter.hpp"
#include "dressing/RealTimeLight.hpp"
#include "dressing/Rotate.hpp"
#include "dressing/SimpleLight.hpp"
#include "engine/core/Clock.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace throng::testing {
namespace {

struct HourCase {
    const char* name;
    int hour, minute, second;
    Vec3 angles;
};

class SunByTheHour : public ::testing::TestWithParam<HourCase> {};

TEST_P(SunByTheHour, PitchAndYawFollowTheTimeOfDay) {
    const HourCase& c = GetParam();
    const Vec3 angles = RealTimeLight::anglesAt(ticksOf(2026, 6, 1, c.hour, c.minute, c.second));
    EXPECT_NEAR(angles.x, c.angles.x, 0.01f);
    EXPECT_NEAR(angles.y, c.angles.y, 0.01f);
    EXPECT_EQ(angles.z, 0.0f);
}

// The expected angles fit a pitch of 20 + 50 * (1 - e) and a yaw of 360 * w. For the evening e is
// 0.7071, giving 34.645, and w is 0.9239, giving 332.60. Yaw climbs from 0 at midnight to almost
// 360 in the last second.
INSTANTIATE_TEST_SUITE_P(Hours, SunByTheHour,
                         ::testing::Values(HourCase{"Noon", 12, 0, 0, {70.0f, 254.56f, 0.0f}},
                                           HourCase{"Midnight", 0, 0, 0, {20.0f, 0.0f, 0.0f}},
                                           // 18:00: e = |sin(0.7854)|, w = sin(1.1781).
                                           HourCase{"Evening", 18, 0, 0, {34.645f, 332.60f, 0.0f}},
                                           HourCase{
                                               "LastSecond", 23, 59, 59, {20.0f, 360.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Dressing : public ::testing::Test {
  protected:
    Dressing() : engine(makeTestEngine(dataDir.path())) { engine->log().capture(true); }
    // Must stay declared before engine: the constructor uses its path to make the engine, and
    // reverse destruction removes the engine before the folder.
    TestFolder dataDir;
    std::unique_ptr<Engine> engine;
};

TEST_F(Dressing, TheSunTakesTheClockAtStartUpAndLogsItsHeight) {
    // The test clock opens at midnight.
    SceneObject& sun = *engine->build([&] {
        SceneObject& o = engine->createObject("Sun");
        o.add<RealTimeLight>();
        return &o;
    });
    engine->frame(kTick);
    const Vec3 angles = sun.transform().eulerAngles();
    EXPECT_NEAR(angles.x, 20.0f, 0.01f);
    // Maps the yaw to the range around zero, so 359.95 reads as -0.05 and not as far from 0.
    EXPECT_NEAR(std::fmod(angles.y + 180.0f, 360.0f) - 180.0f, 0.0f, 0.1f);
    EXPECT_EQ(engine->log().captured().size(), 1u);
    EXPECT_NEAR(std::stof(engine->log().captured()[0]), 1.0f, 1e-3f);
}

TEST_F(Dressing, RotateTurnsAHundredDegreesASecondAndHoldsPitchAndRoll) {
    SceneObject& prop = *engine->build([&] {
        SceneObject& o = engine->createObject("Prop");
        o.transform().setEulerAngles(Vec3{30.0f, 10.0f, 0.0f});
        o.add<Rotate>();
        return &o;
    });
    engine->frame(0.1f);
    // Read after a first frame, so that the ten frames that follow make exactly one second, or 100
    // degrees.
    const float startYaw = prop.get<Rotate>()->angle.y;
    for (int i = 0; i < 10; ++i) {
        engine->frame(0.1f);
    }
    EXPECT_NEAR(prop.get<Rotate>()->angle.y - startYaw, 100.0f, 1e-3f);
    const Vec3 angles = prop.transform().eulerAngles();
    EXPECT_NEAR(angles.x, 30.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(angles.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

TEST_F(Dressing, TheFrameMeterShowsZeroUntilItsFirstSecondHasPassed) {
    FPSMeter& meter = *engine->build([&] { return &engine->createObject("FPS").add<FPSMeter>(); });
    // 59 frames of a sixtieth come to about 0.983 seconds, just short of the first reading.
    for (int i = 0; i < 59; ++i) {
        engine->frame(1.0f / 60.0f);
        ASSERT_EQ(meter.fps, 0) << "frame " << i;
    }
    runSeconds(*engine, 0.1f, 1.0f / 60.0f);
    // Fifty physics ticks make a second; the frames of that second are what it shows.
    EXPECT_GE(meter.fps, 58);
    EXPECT_LE(meter.fps, 61);
}

TEST_F(Dressing, TheLightTakesOneOfItsPresetsAndKeepsItsOwnWithoutAny) {
    const std::vector<Color> presets{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    Light* picked = nullptr;
    Light* bare = nullptr;
    engine->build([&] {
        SceneObject& a = engine->createObject("Lamp");
        picked = &a.add<Light>();
        // Set before the first frame runs, since the colour is checked right after that one frame.
        a.add<SimpleLight>().LightPresets = presets;
        SceneObject& b = engine->createObject("Bare");
        bare = &b.add<Light>();
        bare->color = Color{0.5f};
        b.add<SimpleLight>();
    });
    engine->frame(kTick);
    // Accepts whichever preset was picked, so the test does not hang on the random sequence.
    EXPECT_NE(std::find(presets.begin(), presets.end(), picked->color), presets.end());
    EXPECT_EQ(bare->color, Color{0.5f});
}

} // namespace
} // namespace throng::testing
