/*
 * Checks when and where food batches, pick-ups and the opening crowds appear, by running engine
 * frames and comparing the result with a second Random put in the same state. That replica repeats
 * the spawners' draws in the same order, so adding, dropping or swapping a draw in a spawner makes
 * these tests fail. Timing tests run a frame first, then overwrite the drawn wait with a chosen
 * one and count frames until something is spawned. Frames of 0.25 s are used there because that
 * step adds up exactly in a float.
 */
#include "arena/Spawner.hpp"

#include "arena/BonusSpawner.hpp"
#include "arena/StartOfLevel.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace throng::testing {
namespace {

// Plain templates: building them draws nothing, so a copy of the generator predicts every
// draw the spawners make.
void registerPlainTemplates(Engine& engine) {
    // The name is the path without its first five characters, so "test/Food" builds an object
    // called "Food"; later tests look objects up by these names. The lambda keeps just the
    // pointer, which stays valid because the paths are string literals.
    for (const char* path : {"test/Food", "test/PickupA", "test/PickupB", "test/Crowd"}) {
        engine.templates().add(path, [path](Engine& e) -> SceneObject& {
            return e.createObject(std::string(path).substr(5));
        });
    }
}

// A seed whose first real draw from `a` to `b` satisfies `wanted`.
template <class Pred> std::uint32_t seedWhoseFirstDraw(float a, float b, Pred wanted) {
    // Each candidate gets a fresh generator, so the draw tested is the first one an engine with
    // that seed would make. If no seed fits, the test is marked failed and 1 is returned so that
    // the caller can still go on.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        Random r(seed);
        if (wanted(r.range(a, b))) {
            return seed;
        }
    }
    ADD_FAILURE() << "no such seed";
    return 1;
}

class FoodSpawner : public ::testing::Test {
  protected:
    // Must run before addSpawner, which uses both the engine and the container made here. It is
    // not done in a constructor because each test picks its own seed.
    void makeEngine(std::uint32_t seed) {
        Engine::Options options;
        options.seed = seed;
        engine = std::make_unique<Engine>(std::move(options));
        registerPlainTemplates(*engine);
        food = &engine->createObject("LevelFood");
    }

    Spawner& addSpawner(int spawnTime, Vec3 at = Vec3{0.0f}) {
        SceneObject& spot = engine->createObject("Spot");
        spot.transform().setPosition(at);
        auto& s = spot.add<Spawner>();
        s.spawn_time = spawnTime;
        s.human = Template{"test/Food"};
        s.food = food->ref();
        return s;
    }

    // Frames of `dt` until the container holds food or `limit` frames have run; the count of
    // frames run (limit + 1 when none came).
    int framesUntilFood(float dt, int limit) {
        // Counts from 1, so a batch on the very first frame gives 1 and cannot be confused with
        // the limit + 1 of a run without food.
        for (int i = 1; i <= limit; ++i) {
            engine->frame(dt);
            if (food->childCount() > 0) {
                return i;
            }
        }
        return limit + 1;
    }

    std::unique_ptr<Engine> engine;
    SceneObject* food = nullptr;
};

// Waits and counters meet on equality of their half-to-even roundings, not on "passed".
struct WaitCase {
    float wait;
    float dt;
    int expectedFrame;
};
class SpawnerWait : public FoodSpawner, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SpawnerWait, BatchComesOnTheTickWhereRoundedCounterMeetsRoundedWait) {
    makeEngine(7);
    Spawner& spawner = addSpawner(20); // a first wait of 10..22: nothing on the start frame
    // This frame lets the spawner draw its first wait without any time passing. Setting rand_time
    // before it would be lost to that draw.
    engine->frame(0.0f);
    ASSERT_EQ(food->childCount(), 0u);
    spawner.rand_time = GetParam().wait;
    spawner.cur = 0.0f;
    EXPECT_EQ(framesUntilFood(GetParam().dt, 200), GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, SpawnerWait,
    ::testing::Values(WaitCase{9.6f, 0.25f, 38},   // 9.5 rounds to 10, as 9.6 does
                      WaitCase{8.6f, 0.25f, 35},   // 8.5 rounds to 8; 8.75 is the first 9
                      WaitCase{2.5f, 0.25f, 6},    // 2.5 rounds to 2: met at 1.5 already
                      WaitCase{3.5f, 0.25f, 14})); // 3.5 rounds to 4: not before 3.5

TEST_F(FoodSpawner, FirstWaitRoundingToZeroSpawnsOnTheFirstFrame) {
    // With a spawn time of 10, a draw of -9.7 gives a wait of 0.3, which rounds to 0. The counter
    // after one frame, about 0.017, also rounds to 0, so they meet at once.
    makeEngine(seedWhoseFirstDraw(-10.0f, 2.0f, [](float d) { return d < -9.5f; }));
    addSpawner(10);
    EXPECT_EQ(framesUntilFood(1.0f / 60.0f, 5), 1);
}

TEST_F(FoodSpawner, FirstWaitRoundingBelowZeroNeverSpawns) {
    // A draw of -5.6 gives a wait of -0.6, which rounds to -1, and a counter climbing from zero
    // never rounds to that. The bound is strict because -0.5 itself rounds half-to-even to zero.
    makeEngine(seedWhoseFirstDraw(-10.0f, 2.0f, [](float d) { return 5.0f + d < -0.5f; }));
    Spawner& spawner = addSpawner(5);
    EXPECT_EQ(framesUntilFood(0.25f, 4 * 120), 4 * 120 + 1);
    // The counter has kept running through the 120 s, so the missing food is not due to a spawner
    // that stood still.
    EXPECT_GT(spawner.cur, 100.0f);
}

TEST_F(FoodSpawner, BatchesDrawWaitSizeThenOffsetsInOrder) {
    const std::uint32_t seed = 12345;
    makeEngine(seed);
    const Vec3 at{4.0f, 2.0f, -3.0f};
    Spawner& spawner = addSpawner(10, at);

    // Same seed as the engine, so the replica must also take the first wait's draw here, or all
    // later draws would be off by one.
    Random replica(seed);
    float expectedWait = 10.0f + replica.range(-10.0f, 2.0f);
    std::size_t seen = 0;
    int batches = 0;
    // Waits after the first are at most 12 s and so is the first, so eight batches need about 96 s
    // at most; the limit is 120 s.
    for (int frame = 0; frame < 60 * 120 && batches < 8; ++frame) {
        engine->frame(1.0f / 60.0f);
        if (food->childCount() == seen) {
            continue;
        }
        ++batches;
        EXPECT_EQ(roundHalfEven(spawner.cur), 0.0) << "the counter starts again";
        expectedWait = 10.0f + replica.range(-2.0f, 2.0f);
        // The cast drops the fraction: a draw of 3.7 makes 3 figures and 1.2 makes 1.
        const int size = static_cast<int>(replica.range(1.0f, 4.0f));
        EXPECT_EQ(spawner.rand_time, expectedWait);
        EXPECT_EQ(spawner.hmns, size);
        ASSERT_EQ(food->childCount(), seen + static_cast<std::size_t>(size));
        EXPECT_GE(size, 1);
        EXPECT_LE(size, 3);
        // Two draws per figure, x before z. Height takes no draw: it stays that of the spawner's
        // spot.
        for (int i = 0; i < size; ++i) {
            const float x = replica.range(-1.0f, 1.0f);
            const float z = replica.range(-1.0f, 1.0f);
            const Vec3 placed =
                food->child(seen + static_cast<std::size_t>(i))->transform().position();
            EXPECT_FLOAT_EQ(placed.x, at.x + x);
            EXPECT_FLOAT_EQ(placed.y, at.y);
            EXPECT_FLOAT_EQ(placed.z, at.z + z);
        }
        // After a batch the spawner still refers to its last figure, and tmp holds that figure's
        // position.
        EXPECT_EQ(spawner.cr_hmn.get(), food->child(food->childCount() - 1));
        EXPECT_EQ(spawner.tmp, spawner.cr_hmn->transform().position());
        seen = food->childCount();
    }
    EXPECT_EQ(batches, 8);
}

class PickupSpawner : public ::testing::Test {
  protected:
    PickupSpawner() {
        registerPlainTemplates(engine);
        point = &engine.createObject("Point");
        point->transform().setPositionAndRotation(Vec3{3.0f, 0.5f, 1.0f},
                                                  fromEulerDegrees(Vec3{0.0f, 90.0f, 0.0f}));
        SceneObject& host = engine.createObject("BonusSpawner");
        spawner = &host.add<BonusSpawner>();
        // Waits are drawn within 2 s of this, hence the 8 to 12 s expected after a pick-up is
        // placed.
        spawner->spawn_time = 10;
        spawner->BonusList = {Template{"test/PickupA"}, Template{"test/PickupB"}};
        spawner->spawn_point = point->ref();
    }

    // Seconds of 0.25 s frames until a pick-up stands; -1 when none came in `limit` seconds.
    float secondsUntilPickup(float limit) {
        for (float t = 0.25f; t <= limit; t += 0.25f) {
            engine.frame(0.25f);
            if (spawner->CurBonus) {
                return t;
            }
        }
        return -1.0f;
    }

    Engine engine;
    SceneObject* point = nullptr;
    BonusSpawner* spawner = nullptr;
};

TEST_F(PickupSpawner, PlacesAPickupAtItsPointAsItsOwnChild) {
    engine.frame(0.0f);
    spawner->rand_time = 4.0f;
    EXPECT_FLOAT_EQ(secondsUntilPickup(20.0f), 3.5f); // 3.5 rounds to 4, 3.25 to 3
    SceneObject* pickup = spawner->CurBonus.get();
    EXPECT_EQ(pickup->parent(), &spawner->object());
    EXPECT_EQ(pickup->transform().position(), point->transform().position());
    EXPECT_NEAR(std::abs(glm::dot(pickup->transform().rotation(), point->transform().rotation())),
                1.0f, 1e-5f);
    EXPECT_EQ(spawner->cur_time, 0.0f);
    EXPECT_GE(spawner->rand_time, 8.0f);
    EXPECT_LE(spawner->rand_time, 12.0f);
}

TEST_F(PickupSpawner, DoesNotCountWhileItsPickupStands) {
    engine.frame(0.0f);
    spawner->rand_time = 2.0f;
    ASSERT_GT(secondsUntilPickup(10.0f), 0.0f);
    spawner->rand_time = 2.0f;
    // These 20 s are many times the 2 s wait, so a counter that ran on beside a standing pick-up
    // would show here, as would a second child.
    for (int i = 0; i < 80; ++i) {
        engine.frame(0.25f);
    }
    EXPECT_EQ(spawner->cur_time, 0.0f);
    EXPECT_EQ(spawner->object().childCount(), 1u);

    // Collected (destroyed without clearing CurBonus): the point counts as empty again.
    engine.destroy(spawner->CurBonus.get());
    // A frame of zero length adds nothing to the counter, so the wait measured next starts from
    // zero: 1.5 rounds to 2 and 1.25 does not, which gives 1.5 s.
    engine.frame(0.0f);
    EXPECT_FLOAT_EQ(secondsUntilPickup(10.0f), 1.5f);
    EXPECT_EQ(spawner->object().childCount(), 1u);
}

// The replica takes its seed from the engine clock after the pick-up has come, which works because
// no frame runs in between. The order is fixed: first the index into the list, then the next wait.
// The last line compares one more draw from each, showing that the spawner drew nothing else.
TEST_F(PickupSpawner, ReseedsFromTheClockBeforeItsDraws) {
    engine.frame(0.0f);
    spawner->rand_time = 1.0f;
    ASSERT_GT(secondsUntilPickup(5.0f), 0.0f);
    Random replica(engine.clock().seedFromNow());
    const int index = replica.range(0, 2);
    EXPECT_EQ(spawner->rand_time, 10.0f + replica.range(-2.0f, 2.0f));
    EXPECT_EQ(spawner->CurBonus->name(), index == 0 ? "PickupA" : "PickupB");
    EXPECT_EQ(engine.random().next(), replica.next());
}

TEST(LevelStart, PlacesEachTemplateOnItsPointAndReseedsPerPoint) {
    Engine engine;
    registerPlainTemplates(engine);
    auto& start = engine.createObject("MobSpawns").add<StartOfLevel>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& p = engine.createObject("Spawn" + std::to_string(i));
        p.transform().setPositionAndRotation(Vec3{static_cast<float>(i) * 5.0f, 0.0f, 2.0f},
                                             fromEulerDegrees(Vec3{0.0f, 30.0f * i, 0.0f}));
        start.spawns.push_back(p.ref());
    }
    // The last point has no template yet: it is left empty.
    start.players = {Template{"test/Crowd"}, Template{"test/Crowd"}, Template{}};
    engine.frame(1.0f / 60.0f);

    std::vector<SceneObject*> crowds;
    for (SceneObject* o : engine.allObjects()) {
        if (o->name() == "Crowd") {
            crowds.push_back(o);
        }
    }
    ASSERT_EQ(crowds.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(crowds[i]->parent(), nullptr);
        EXPECT_EQ(crowds[i]->transform().position(), start.spawns[i]->transform().position());
    }
    // A generator freshly seeded from the clock gives the same next value, so nothing was drawn
    // after the last reseed. This relies on the plain templates drawing nothing while they are
    // built.
    Random replica(engine.clock().seedFromNow());
    EXPECT_EQ(engine.random().next(), replica.next());
}

// One template is given but no point to put it on. The engine's next value is still the first one
// of seed 99, so there was neither a reseed nor a draw.
TEST(LevelStart, WithoutSpawnPointsPlacesNothingAndLeavesTheGeneratorAlone) {
    Engine::Options options;
    options.seed = 99;
    Engine engine(std::move(options));
    registerPlainTemplates(engine);
    engine.createObject("MobSpawns").add<StartOfLevel>().players = {Template{"test/Crowd"}};
    const std::size_t before = engine.objectCount();
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.objectCount(), before);
    Random replica(99);
    EXPECT_EQ(engine.random().next(), replica.next());
}

} // namespace
} // namespace throng::testing
