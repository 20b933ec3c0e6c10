/*
 * Runs AnimControl in a real engine with physics and records which states reach the Animator. The
 * fixture builds a walker whose first child carries the Animator; frame() steps the engine once
 * and logs a state when the animator's request count has changed, and run() repeats that over game
 * time. The tests set the body's velocity, let frames pass and then read the log or the animator.
 * Two cases go further: one moves a navigation agent whose body stands still, the other drives the
 * walker into a tagged wall.
 */
#include "crowd/AnimControl.hpp"

#include "engine/core/Engine.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace throng::testing {
namespace {

constexpr float kTick = 1.0f / 60.0f;

// A walker: a rigid body with a figure as its first child.
class AnimControlTest : public ::testing::Test {
  protected:
    AnimControlTest() {
        installPhysics(engine);
        engine.build([&] {
            walker = &engine.createObject("Walker");
            body = &walker->add<Rigidbody>();
            walker->add<SphereCollider>().setRadius(0.3f);
            anim = &walker->add<AnimControl>();
            // `animating` stays unset here, so tests that use `animator` rest on the control
            // finding the first child by itself.
            anim->RigidbodyObject = walker->ref();
            SceneObject& figure = engine.createObject("Figure", walker);
            animator = &figure.add<Animator>();
        });
    }

    // The states told to the animator, frame by frame.
    std::vector<std::string> states;
    std::vector<double> times;
    int requests = 0;
    // Goes by the request counter and not by the state's name, so "Walk" told twice in a row is
    // logged twice. A frame adds at most one entry.
    void frame() {
        engine.frame(kTick);
        if (animator->playRequests() != requests) {
            requests = animator->playRequests();
            states.push_back(animator->state());
            times.push_back(engine.time().time);
        }
    }
    void run(float seconds) {
        // The microsecond taken off keeps rounding in the summed frame times from adding a frame:
        // for run(0.25f) from zero, a clock at 0.2499999 already ends the loop.
        const double until = engine.time().time + seconds - 1e-6;
        while (engine.time().time < until) {
            frame();
        }
    }

    // The pointers below lead into this engine's scene and are good only as long as it lives.
    Engine engine;
    SceneObject* walker = nullptr;
    Rigidbody* body = nullptr;
    AnimControl* anim = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimControlTest, PlaysOnTheFirstChildWhenNoFigureIsSet) {
    frame();
    EXPECT_EQ(anim->animating, walker->child(0));
    EXPECT_EQ(states, (std::vector<std::string>{"Idle"}));
}

TEST_F(AnimControlTest, TellsEachStateAtMostFiveTimesASecond) {
    for (const char* state : {"Walk", "Idle"}) {
        SCOPED_TRACE(state);
        body->setVelocity(std::string(state) == "Walk" ? Vec3{1.0f, 0.0f, 0.0f} : Vec3{0.0f});
        run(0.25f); // the other state's hold runs out
        const int before = animator->playRequests();
        run(1.0f);
        // Four is allowed beside five because a hold of 0.2 s may take 13 ticks instead of 12
        // after rounding, and 60 ticks then have room for only four or five requests.
        EXPECT_GE(animator->playRequests() - before, 4);
        EXPECT_LE(animator->playRequests() - before, 5);
        EXPECT_EQ(animator->state(), state);
    }
}

TEST_F(AnimControlTest, StoppingAndStartingWithinTheHoldSwitchesWithoutWaiting) {
    body->setVelocity(Vec3{1.0f, 0.0f, 0.0f});
    run(0.5f); // walking, the idle hold long over
    states.clear();
    times.clear();
    body->setVelocity(Vec3{0.0f});
    frame();
    // Idle comes at once, although the walk hold may still run.
    EXPECT_EQ(states, (std::vector<std::string>{"Idle"}));
    body->setVelocity(Vec3{1.0f, 0.0f, 0.0f});
    // The last Walk was told before the stop, so its hold runs out inside this window. A second
    // Walk would need another full hold, which keeps the log at two entries.
    run(0.2f);
    ASSERT_EQ(states, (std::vector<std::string>{"Idle", "Walk"}));
    // Walking again waited only for its own hold, not for the idle one.
    EXPECT_LT(times[1] - times[0], 0.2 - 1e-6);
}

TEST_F(AnimControlTest, AnyMotionAtAllIsWalking) {
    struct Case {
        Vec3 velocity;
        const char* state;
    };
    // The middle case moves by a millionth along z alone, so a speed threshold or a look at x only
    // would wrongly give "Idle".
    for (const Case c : {Case{Vec3{0.0f}, "Idle"}, Case{Vec3{0.0f, 0.0f, 1e-6f}, "Walk"},
                         Case{Vec3{-3.0f, 0.0f, 0.0f}, "Walk"}}) {
        body->setVelocity(c.velocity);
        run(0.25f);
        EXPECT_EQ(animator->state(), c.state);
    }
}

TEST_F(AnimControlTest, FollowsTheLookItIsGiven) {
    Animator* other = nullptr;
    // The new look becomes the second child and is set before any frame has run. Had a frame come
    // first, the first child's animator would already have been told "Idle" and its count would
    // not be zero.
    engine.build([&] {
        SceneObject& look = engine.createObject("OtherLook", walker);
        other = &look.add<Animator>();
        anim->animating = look.ref();
    });
    body->setVelocity(Vec3{1.0f, 0.0f, 0.0f});
    run(0.1f);
    EXPECT_EQ(other->state(), "Walk");
    EXPECT_EQ(animator->playRequests(), 0);
}

TEST(AnimControlAgent, AnAgentOnItsWayWalksThoughItsBodyStandsStill) {
    Engine engine;
    installPhysics(engine);
    Animator* animator = nullptr;
    NavAgent* agent = nullptr;
    Rigidbody* body = nullptr;
    engine.build([&] {
        engine.createObject("Floor").add<Ground>().halfExtents = Vec2{10.0f, 10.0f};
        SceneObject& walker = engine.createObject("Walker");
        body = &walker.add<Rigidbody>();
        // The agent moves the object and the kinematic body reports no velocity, so "Walk" can
        // come only from the agent.
        body->setKinematic(true);
        agent = &walker.add<NavAgent>();
        walker.add<AnimControl>().RigidbodyObject = walker.ref();
        animator = &engine.createObject("Figure", &walker).add<Animator>();
    });
    installNavigation(engine);
    engine.frame(kTick);
    // Must succeed, or the rest would look at an agent that has nowhere to go.
    ASSERT_TRUE(agent->setDestination(Vec3{6.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 20; ++i) {
        engine.frame(kTick);
    }
    ASSERT_GT(glm::length(agent->velocity()), 0.0f);
    EXPECT_EQ(body->velocity(), Vec3{0.0f});
    EXPECT_EQ(animator->state(), "Walk");
}

// A walker driven into a wall: any solid but a minion is bumped once and then passed.
class AnimControlBump : public AnimControlTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(AnimControlBump, PassesEverySolidButMinionsAfterTheFirstBump) {
    engine.build([&] {
        SceneObject& wall = engine.createObject("Wall");
        wall.setTag(GetParam());
        wall.transform().setPosition(Vec3{2.0f, 0.0f, 0.0f});
        wall.add<BoxCollider>().size = Vec3{0.5f, 2.0f, 4.0f};
    });
    // The push is renewed each frame because the contact can take it away. Two seconds at 3 units
    // a second would carry a free walker 6 units, and the wall spans x from 1.75 to 2.25, so an x
    // above 3 means it went through.
    for (int i = 0; i < 120; ++i) {
        body->setVelocity(Vec3{3.0f, 0.0f, 0.0f});
        frame();
    }
    const bool passed = walker->transform().position().x > 3.0f;
    EXPECT_EQ(passed, std::string(GetParam()) != "Minion");
}

INSTANTIATE_TEST_SUITE_P(WallTag, AnimControlBump, ::testing::Values("Untagged", "Food", "Minion"));

} // namespace
} // namespace throng::testing
