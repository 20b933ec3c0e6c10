/*
 * Runs effects in a bare engine and watches, through a weak Ref that turns false once its object
 * is gone, when AutoDestroy removes them. Each test steps the engine in 1/60 s frames to a moment
 * when particles should remain, then past the end of the effect. The last test uses the game's
 * registered spawn effect in place of hand-made ones.
 */
#include "arena/AutoDestroy.hpp"

#include "content/Scenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

constexpr float kTick = 1.0f / 60.0f;

void runFor(Engine& engine, float seconds) {
    for (float t = 0.0f; t < seconds; t += kTick) {
        engine.frame(kTick);
    }
}

struct Effect {
    const char* name;
    bool hasEffect;
    bool looping;
    bool removed;
};

class AutoDestroyTest : public ::testing::TestWithParam<Effect> {};

TEST_P(AutoDestroyTest, RemovesOnlyAFinishedOneShot) {
    Engine engine;
    Ref<SceneObject> puff;
    engine.build([&] {
        SceneObject& o = engine.createObject("Puff");
        if (GetParam().hasEffect) {
            auto& sparks = o.add<ParticleEffect>();
            sparks.duration = 0.3f;
            sparks.particleLifetime = 0.2f;
            sparks.looping = GetParam().looping;
        }
        o.add<AutoDestroy>();
        puff = o.ref();
    });
    runFor(engine, 0.4f);
    EXPECT_TRUE(puff) << "still emitting or particles left";
    runFor(engine, 0.3f);
    EXPECT_EQ(!puff, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutoDestroyTest,
                         ::testing::Values(Effect{"OneShot", true, false, true},
                                           Effect{"Looping", true, true, false},
                                           Effect{"NoEffect", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parent's own sparks are over by about 0.2 s, so at 0.8 s just the child, emitting for 1 s,
// can be holding the object. By 2 s both must have finished.
TEST(AutoDestroy, ASparkStillAliveOnAChildKeepsTheEffect) {
    Engine engine;
    Ref<SceneObject> puff;
    engine.build([&] {
        SceneObject& o = engine.createObject("Puff");
        o.add<ParticleEffect>().duration = 0.1f;
        o.get<ParticleEffect>()->particleLifetime = 0.1f;
        SceneObject& trail = engine.createObject("Trail", &o);
        trail.add<ParticleEffect>().duration = 1.0f;
        o.add<AutoDestroy>();
        puff = o.ref();
    });
    runFor(engine, 0.8f);
    EXPECT_TRUE(puff);
    runFor(engine, 1.2f);
    EXPECT_FALSE(puff);
}

TEST(AutoDestroy, TheSpawnPuffTakesItselfAway) {
    Engine engine;
    registerCrowdTemplates(engine);
    Ref<SceneObject> puff =
        engine.instantiate(Template{"SpawnEffect"}, Vec3{1.0f, 0.0f, 2.0f}, Quat{1, 0, 0, 0})
            ->ref();
    runFor(engine, 0.2f);
    EXPECT_TRUE(puff);
    runFor(engine, 1.5f);
    EXPECT_FALSE(puff);
}

} // namespace
} // namespace throng::testing
