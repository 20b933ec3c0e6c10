/*
 * Drives navigation agents through the walled arena frame by frame and checks where they end up
 * and how fast they go. The fixture loads a fresh arena for each test, and time passes only
 * through frames(), at 60 frames a second, so frame counts stand for seconds. Tests that loop over
 * both steering modes destroy their walker and run a frame before the next round. The later tests
 * cover who moves the figure: the agent, a physics body or a direct write to its transform.
 */
#include "tests/engine/navigation/NavigationFixture.hpp"

namespace throng::testing {
namespace {

TEST_F(NavigationTest, AgentWalksRoundTheWallToItsDestination) {
    for (NavAgent::Steering steering : {NavAgent::Steering::Simple, NavAgent::Steering::Crowd}) {
        SCOPED_TRACE(steeringName(steering));
        NavAgent& walker = agent("walker", Vec3{-5.0f, 0.0f, 1.0f}, steering);
        // The walker may halt up to 0.2 short of its goal, which is why the arrival check below
        // allows 0.3.
        walker.stoppingDistance = 0.2f;
        ASSERT_TRUE(walker.isOnNavMesh());
        ASSERT_TRUE(walker.setDestination(Vec3{5.0f, 0.0f, 1.0f}));
        EXPECT_NEAR(walker.destination().x, 5.0f, 0.05f);
        EXPECT_TRUE(walker.hasPath());

        float widest = 0.0f;
        float fastest = 0.0f;
        int frame = 0;
        // Losing the path is the sign of arrival. The limit of 600 frames is ten seconds and ends
        // the loop if the walker gets stuck.
        for (; frame < 600 && walker.hasPath(); ++frame) {
            frames(1);
            const Vec3 at = walker.transform().position();
            ASSERT_FALSE(insideWall(at)) << "frame " << frame << " at " << at.x << ", " << at.z;
            // The straight way runs along z = 1 and the wall ends at z = 5 and z = -5, so a value
            // above 5 proves a detour.
            widest = std::max(widest, std::abs(at.z));
            fastest = std::max(fastest, glm::length(walker.velocity()));
        }
        const Vec3 at = walker.transform().position();
        EXPECT_LT(frame, 600) << "arrived within ten seconds";
        EXPECT_LT(glm::length(Vec3{at.x - 5.0f, 0.0f, at.z - 1.0f}), 0.3f);
        EXPECT_GT(widest, 5.0f) << "round an end of the wall";
        EXPECT_EQ(at.y, 0.0f) << "the figure keeps its own height";
        EXPECT_LE(fastest, walker.speed + 1e-3f);
        // A lower bound as well, since an agent that merely crawled would also keep under its top
        // speed.
        EXPECT_GT(fastest, walker.speed * 0.8f);
        frames(30);
        EXPECT_LT(glm::length(walker.velocity()), 0.05f) << "it stands once there";
        engine.destroy(walker.object());
        frames(1);
    }
}

TEST_F(NavigationTest, WarpPutsTheAgentDownWithoutAPath) {
    for (NavAgent::Steering steering : {NavAgent::Steering::Simple, NavAgent::Steering::Crowd}) {
        SCOPED_TRACE(steeringName(steering));
        NavAgent& walker = agent("walker", Vec3{-5.0f, 0.0f, 0.0f}, steering);
        ASSERT_TRUE(walker.setDestination(Vec3{-5.0f, 0.0f, 8.0f}));
        frames(20);
        // The walker must be moving before the warp, or the zero velocity expected after it would
        // prove nothing.
        ASSERT_GT(glm::length(walker.velocity()), 0.5f);

        ASSERT_TRUE(walker.warp(Vec3{6.0f, 0.0f, -3.0f}));
        EXPECT_NEAR(walker.transform().position().x, 6.0f, 0.01f);
        EXPECT_NEAR(walker.transform().position().z, -3.0f, 0.01f);
        EXPECT_FALSE(walker.hasPath());
        // No frame has run since the warp, so path and velocity are cleared by the call itself.
        EXPECT_EQ(walker.velocity(), Vec3{0.0f});
        frames(10);
        EXPECT_NEAR(walker.transform().position().x, 6.0f, 0.01f) << "it stays there";

        // Off the mesh: refused, and nothing changes.
        EXPECT_FALSE(walker.warp(Vec3{40.0f, 0.0f, 0.0f}));
        EXPECT_NEAR(walker.transform().position().x, 6.0f, 0.01f);
        EXPECT_TRUE(walker.isOnNavMesh());

        // From the warped spot it plans afresh.
        ASSERT_TRUE(walker.setDestination(Vec3{6.0f, 0.0f, 3.0f}));
        // Three seconds for 6 units, so the walker has to average about 2 units a second.
        frames(180);
        EXPECT_NEAR(walker.transform().position().z, 3.0f, 0.1f);
        engine.destroy(walker.object());
        frames(1);
    }
}

TEST_F(NavigationTest, DisabledAgentStandsAndIsOffTheMesh) {
    for (NavAgent::Steering steering : {NavAgent::Steering::Simple, NavAgent::Steering::Crowd}) {
        SCOPED_TRACE(steeringName(steering));
        NavAgent& walker = agent("walker", Vec3{-5.0f, 0.0f, 0.0f}, steering);
        ASSERT_TRUE(walker.setDestination(Vec3{-5.0f, 0.0f, 8.0f}));
        frames(30);
        walker.setEnabled(false);
        // Read straight after disabling, with no frame between, so that even one further step
        // would break the exact comparison below.
        const Vec3 stopped = walker.transform().position();
        frames(30);
        EXPECT_EQ(walker.transform().position(), stopped);
        EXPECT_FALSE(walker.isOnNavMesh());
        EXPECT_EQ(walker.velocity(), Vec3{0.0f});
        EXPECT_FALSE(walker.setDestination(Vec3{5.0f, 0.0f, 0.0f}));

        // Enabled again, it stands where it was left, and walks when told.
        walker.setEnabled(true);
        EXPECT_TRUE(walker.isOnNavMesh());
        // Disabling dropped the path for good: the destination has to be given again before the
        // agent walks.
        EXPECT_FALSE(walker.hasPath());
        ASSERT_TRUE(walker.setDestination(Vec3{-5.0f, 0.0f, 8.0f}));
        frames(240);
        EXPECT_NEAR(walker.transform().position().z, 8.0f, 0.1f);
        engine.destroy(walker.object());
        frames(1);
    }
}

TEST_F(NavigationTest, VelocitySetToZeroHoldsTheAgentBack) {
    // The way a stopping crowd holds its agent: zero every frame while it has nowhere to go.
    NavAgent& walker = agent("walker", Vec3{-5.0f, 0.0f, 0.0f}, NavAgent::Steering::Crowd);
    ASSERT_TRUE(walker.setDestination(Vec3{-5.0f, 0.0f, 8.0f}));
    frames(30);
    const float before = walker.transform().position().z;
    for (int i = 0; i < 30; ++i) {
        // Set before each frame, because the agent still has its path and speeds up again within
        // the frame. At a steady 0.5 a second it would cover 0.25 in these 30 frames, well over
        // the limit of 0.1.
        walker.setVelocity(Vec3{0.0f});
        frames(1);
    }
    const float crept = walker.transform().position().z - before;
    EXPECT_LT(crept, 0.1f) << "it only creeps by one frame's acceleration at a time";
}

TEST_F(NavigationTest, DynamicBodyCarriesTheFigureAndTheAgentKeepsUp) {
    // A food figure: its body pushes it east along z = 7 while its agent steers toward a
    // point to the north; the agent never moves the figure, and warping to the figure puts
    // the agent back in step.
    SceneObject& food = engine.createObject("food");
    food.transform().setPosition(Vec3{-6.0f, 0.0f, 7.0f});
    Rigidbody& body = food.add<Rigidbody>();
    food.add<SphereCollider>().setRadius(0.3f);
    NavAgent& guide = food.add<NavAgent>();
    ASSERT_TRUE(guide.warp(food.transform().position()));
    ASSERT_TRUE(guide.setDestination(Vec3{-6.0f, 0.0f, 9.0f}));
    for (int i = 0; i < 60; ++i) {
        // One unit a second for 60 frames takes the figure from x = -6 to x = -5.
        body.setVelocity(Vec3{1.0f, 0.0f, 0.0f});
        frames(1);
    }
    const Vec3 at = food.transform().position();
    EXPECT_NEAR(at.x, -5.0f, 0.05f) << "moved by its body alone";
    EXPECT_NEAR(at.z, 7.0f, 0.01f);
    EXPECT_TRUE(guide.isOnNavMesh());
    // The agent reports the velocity it steers by, not the eastward one of the body.
    EXPECT_GT(guide.velocity().z, 1.0f) << "the agent's way is north";
    EXPECT_TRUE(guide.warp(at));
    EXPECT_EQ(food.transform().position(), at) << "warping to its own spot moves nothing";

    // A kinematic body leaves the figure to its agent.
    body.setKinematic(true);
    ASSERT_TRUE(guide.setDestination(Vec3{-5.0f, 0.0f, 9.0f}));
    frames(120);
    EXPECT_NEAR(food.transform().position().z, 9.0f, 0.1f);
}

TEST_F(NavigationTest, MovedByCodeTheAgentGoesAlong) {
    NavAgent& walker = agent("walker", Vec3{-5.0f, 0.0f, 0.0f}, NavAgent::Steering::Simple);
    ASSERT_TRUE(walker.setDestination(Vec3{-5.0f, 0.0f, 8.0f}));
    frames(10);
    // A direct write to the transform, unlike warp(), leaves the path in place, and the agent
    // takes up the new position instead of pulling the figure back.
    walker.transform().setPosition(Vec3{6.0f, 0.0f, 8.0f});
    frames(1);
    // The tolerance leaves room for the step the agent may already take in this frame.
    EXPECT_NEAR(walker.transform().position().x, 6.0f, 0.2f);
    // It keeps its destination and walks there from its new place, round the wall.
    frames(600);
    EXPECT_NEAR(walker.transform().position().x, -5.0f, 0.1f);
    EXPECT_NEAR(walker.transform().position().z, 8.0f, 0.1f);
}

} // namespace
} // namespace throng::testing
