/*
 * Checks how the crowd changes over time: the routines that add or remove minions, the ring and
 * camera that follow the growing and shrinking flags, and the warning when time runs short. Both
 * routines go through the same tests by way of Chain, which carries a routine's name, its expected
 * pace and pointers to its flags. A routine makes its first pass inside startRoutine(), so its
 * effect can be read before any frame; later passes need frames. Other tests set the flags or the
 * clock by hand to leave the routines out.
 */
#include "engine/core/Camera.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/scene/Animation.hpp"
#include "meta/GameManager.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

#include <functional>
#include <string>

namespace throng::testing {
namespace {

// The two chains that change the band while crowds touch, seen through the same lens.
struct Chain {
    const char* name;
    // Seconds between two changes; minionStep is the change in head count at each.
    float period;
    int minionStep;
    std::function<Routine(GameController&)> make;
    // Pointers to members let one test body read and write either routine's flags: `busy` is
    // increasemassb for one and reducemassb for the other.
    bool GameController::*started;
    bool GameController::*busy;
};

// Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores, so
// Chain::name has to keep to those.
std::string chainName(const ::testing::TestParamInfo<Chain>& info) {
    return info.param.name;
}

class Chains : public CrowdFixture, public ::testing::WithParamInterface<Chain> {
  protected:
    void SetUp() override {
        spawnPlayer();
        frame();
        // Eight are enough for ReduceMass, which takes four in the longer test.
        for (int i = 0; i < 8; ++i) {
            addMinionAt(Vec3{static_cast<float>(i) - 4.0f, 0.0f, 6.0f});
        }
        crowd->mass = 20;
        // Let the size-up feedback of the third gain run out first.
        run(0.5f);
        // The feedback raises the same flag as IncreaseMass, so a leftover one would be mistaken
        // for the routine's own.
        ASSERT_FALSE(crowd->increasemassb);
    }
    void start() {
        const Chain& chain = GetParam();
        crowd->startRoutine(chain.name, chain.make(*crowd));
    }
};

TEST_P(Chains, ChangesOneMinionPerPeriodWhileItRuns) {
    const Chain& chain = GetParam();
    const auto before = static_cast<int>(crowd->minions.size());
    start();
    EXPECT_TRUE(crowd->*chain.started);
    EXPECT_TRUE(crowd->*chain.busy);
    // From eight minions this gives nine or seven, with no frame run yet.
    EXPECT_EQ(static_cast<int>(crowd->minions.size()), before + chain.minionStep);

    std::vector<double> changes{engine->time().time};
    std::size_t count = crowd->minions.size();
    // The half period is slack for waits that end late. With a period of 0.25 s the changes come
    // near 0, 0.25, 0.5 and 0.75 s, all before 0.875 s, while the next is due at 1 s; counting the
    // one made at the start, that is four.
    const double end = engine->time().time + 3.5 * chain.period;
    while (engine->time().time < end) {
        frame();
        if (crowd->minions.size() != count) {
            count = crowd->minions.size();
            changes.push_back(engine->time().time);
        }
        EXPECT_TRUE(crowd->*chain.busy) << "the flag stays set while the chain runs";
    }
    ASSERT_EQ(changes.size(), 4u);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const double gap = changes[i] - changes[i - 1];
        EXPECT_GE(gap, chain.period - 1e-4);
        // A wait ends on the first frame at or after its due time, so a gap may run over by up to
        // a tick but not fall short.
        EXPECT_LE(gap, chain.period + kTick + 1e-4);
    }
    EXPECT_EQ(crowd->runningRoutines(chain.name), 1);
}

TEST_P(Chains, AStopDuringTheWaitLeavesTheFlagsAsTheStopperSetThem) {
    const Chain& chain = GetParam();
    start();
    frame();
    const std::size_t count = crowd->minions.size();
    const int gains = crowd->foodgankcount;
    crowd->*chain.started = false;
    crowd->*chain.busy = false;
    crowd->stopRoutine(chain.name);

    // Long enough for several more changes if the routine were still running.
    run(4.0f * chain.period);
    EXPECT_FALSE(crowd->*chain.started);
    EXPECT_FALSE(crowd->*chain.busy);
    EXPECT_EQ(crowd->minions.size(), count);
    EXPECT_EQ(crowd->foodgankcount, gains);
    EXPECT_EQ(crowd->runningRoutines(chain.name), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Crowd, Chains,
    ::testing::Values(Chain{"IncreaseMass", 0.25f, +1,
                            [](GameController& c) { return c.IncreaseMass(); },
                            &GameController::IncreaseMassStarted, &GameController::increasemassb},
                      Chain{"ReduceMass", 0.1f, -1,
                            [](GameController& c) { return c.ReduceMass(); },
                            &GameController::ReduceMassStarted, &GameController::reducemassb}),
    chainName);

TEST_F(CrowdFixture, EachGainedMinionArrivesWithItsRingAndAPuffBesideTheCrowd) {
    const Vec3 home{2.0f, 0.0f, 3.0f};
    spawnPlayer(home);
    frame();
    crowd->startRoutine("IncreaseMass", crowd->IncreaseMass());
    ASSERT_EQ(crowd->minions.size(), 1u);
    SceneObject& minion = *crowd->minions[0];
    const Vec3 at = minion.transform().position();
    // The limit holds for each axis, so the minion may stand anywhere in a square of 2 by 2 units
    // around the crowd.
    EXPECT_LE(std::abs(at.x - home.x), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(at.z - home.z), 1.0f + 1e-4f);
    EXPECT_TRUE(minion.isDescendantOf(*crowd->minionContainer()));
    // Looked up as the last child, so the figure may have any number of parts before its ring.
    EXPECT_EQ(minion.child(minion.childCount() - 1)->name(), "MiniCircle");
    EXPECT_EQ(crowd->foodgankcount, 1);

    SceneObject* puff = engine->find("SpawnEffect");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->parent(), nullptr);
    EXPECT_EQ(puff->transform().position(), at);
}

TEST_F(CrowdFixture, ReduceMassOnAnEmptyCrowdLowersOnlyTheLevelUntilTheClamp) {
    spawnPlayer();
    frame();
    crowd->mass = 2;
    crowd->startRoutine("ReduceMass", crowd->ReduceMass());
    EXPECT_EQ(crowd->mass, 1);
    // Three more passes between two frame ticks take the level below 1; the tick clamps it.
    for (int i = 0; i < 3; ++i) {
        // Starting it again makes a pass at once and does not wait out the period, so the level
        // goes 1, 0, -1, -2.
        crowd->startRoutine("ReduceMass", crowd->ReduceMass());
    }
    EXPECT_EQ(crowd->mass, -2);
    frame();
    EXPECT_EQ(crowd->mass, 1);
    EXPECT_TRUE(crowd->minions.empty());
}

TEST_F(CrowdFixture, RemovedMinionsLeaveTheSceneAtTheEndOfTheFrame) {
    spawnPlayer();
    frame();
    // The list drops the minion during the pass while its object lasts until the frame ends, so
    // only the Ref can show the second step.
    Ref<SceneObject> only = addMinionAt(Vec3{2.0f, 0.0f, 2.0f}).ref();
    crowd->startRoutine("ReduceMass", crowd->ReduceMass());
    EXPECT_TRUE(crowd->minions.empty());
    frame();
    EXPECT_FALSE(only);
}

TEST_F(CrowdFixture, GrowingWidensTheRingPerTickAndEasesTheCameraAway) {
    spawnPlayer();
    frame();
    auto& view = crowd->cam->transform();
    const Vec3 forward = view.forward();
    const Vec3 before = view.position();
    // Raising the flag by hand gives a tick of growth without the routine, so no minion is added.
    crowd->increasemassb = true;
    frame(0.1f);
    // Lerp(C, C - F * 2, 0.1 * 0.5): the camera should stand a tenth of a unit further back.
    // It sets off toward there without jumping, and arrives.
    const float step = 0.1f;
    EXPECT_NEAR(crowd->camEase.target(), step, 1e-4f);
    // The way moved against the view direction; a positive value means the camera backed off.
    const float moved = glm::dot(before - view.position(), forward);
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, step);
    crowd->increasemassb = false;
    run(2.0f);
    EXPECT_LT(glm::length(view.position() - (before - forward * step)), 2e-3f);

    // A shrinking tick of the same 0.1 s takes back the same tenth of a unit, so the camera ends
    // where it began.
    crowd->reducemassb = true;
    frame(0.1f);
    crowd->reducemassb = false;
    run(2.0f);
    EXPECT_LT(glm::length(view.position() - before), 2e-3f);
}

// The ring changes by a step per frame tick of play; while an ad holds the game the growth
// routine waits, and so does the ring.
TEST_F(CrowdFixture, TheRingChangesPerTickOfPlayAndStandsWhileTheGameIsHeld) {
    spawnPlayer();
    frame();
    const auto* ring = crowd->Circle->get<CapsuleCollider>();
    ASSERT_NE(ring, nullptr);
    const float start = ring->radius();
    crowd->increasemassb = true;
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    // The step does not depend on the frame's length: three growing ticks add 0.15.
    EXPECT_NEAR(ring->radius(), start + 3 * 0.05f, 1e-5f);

    engine->setPaused(true);
    // Both flags are now up, so a ring that still moved would show either in the radius.
    crowd->reducemassb = true;
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_NEAR(ring->radius(), start + 3 * 0.05f, 1e-5f);

    engine->setPaused(false);
    crowd->increasemassb = false;
    frame();
    // Only the shrinking flag is left, and one tick takes off 0.025, half of a growing step. The
    // 30 held frames are not made up for afterwards.
    EXPECT_NEAR(ring->radius(), start + 3 * 0.05f - 0.025f, 1e-5f);
}

// Seconds on the match clock at the spawn, and how long the test then runs.
struct ClockStart {
    float seconds;
    float runFor;
};

class TimeOutWarning : public CrowdFixture, public ::testing::WithParamInterface<ClockStart> {};

TEST_P(TimeOutWarning, PlaysOncePerLife) {
    // Set before the spawn, so the crowd's first frame already sees this clock.
    manager->timeLeft = GetParam().seconds;
    spawnPlayer();
    run(GetParam().runFor);
    EXPECT_TRUE(crowd->timeoutb);
    EXPECT_EQ(crowd->TimeOut->get<Animation>()->timesPlayed(), 1);
}

// The first case passes the 15 s mark one second into its run, the second starts on it and the
// third below it. Each runs on afterwards, so a repeated warning would be counted.
INSTANTIATE_TEST_SUITE_P(Clock, TimeOutWarning,
                         ::testing::Values(ClockStart{16.0f, 3.0f}, ClockStart{15.0f, 1.0f},
                                           ClockStart{5.0f, 2.0f}));

TEST_F(CrowdFixture, NoWarningWhileMoreThanFifteenSecondsAreLeft) {
    manager->timeLeft = 30.0f;
    spawnPlayer();
    // Leaves about 28 s on the clock, well above the mark.
    run(2.0f);
    EXPECT_FALSE(crowd->timeoutb);
    EXPECT_EQ(crowd->TimeOut->get<Animation>()->timesPlayed(), 0);
}

} // namespace
} // namespace throng::testing
