#include "tests/engine/physics/PhysicsFixture.hpp"

#include <cmath>

namespace throng::testing {
namespace {

TEST_F(PhysicsTest, VelocityMovesTheTransformAndKeepsItsHeight) {
    SceneObject& figure = object("figure", Vec3{0.0f, 2.0f, 0.0f});
    Rigidbody& rb = body(figure);
    shape<CapsuleCollider>(figure, 0.5f);
    // Steering toward a point below the figure gives a velocity with a height part.
    rb.setVelocity(Vec3{1.0f, -3.0f, 2.0f});
    tick(50); // one second
    const Vec3 at = figure.transform().position();
    EXPECT_NEAR(at.x, 1.0f, 1e-3f);
    EXPECT_NEAR(at.z, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_NEAR(glm::length(rb.velocity() - Vec3{1.0f, -3.0f, 2.0f}), 0.0f, 1e-4f);

    // A position written by code moves the body; it walks on from there.
    figure.transform().setPosition(Vec3{10.0f, 2.0f, 0.0f});
    tick(50);
    EXPECT_NEAR(figure.transform().position().x, 11.0f, 1e-3f);
    EXPECT_NEAR(figure.transform().position().z, 2.0f, 1e-3f);

    rb.setVelocity(Vec3{0.0f});
    tick(5);
    EXPECT_NEAR(figure.transform().position().x, 11.0f, 1e-3f);
    EXPECT_EQ(rb.velocity(), Vec3{0.0f});

    // A steering sum gone wrong stops the figure rather than sending it nowhere.
    rb.setVelocity(Vec3{std::nanf(""), 0.0f, 1.0f});
    tick(5);
    EXPECT_NEAR(figure.transform().position().x, 11.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(figure.transform().position().z));
}

TEST_F(PhysicsTest, KinematicBodyStandsWhereItIsPutAndIsNotPushed) {
    SceneObject& post = object("post", Vec3{0.0f});
    Rigidbody& postBody = body(post, true);
    shape<SphereCollider>(post, 0.5f);
    postBody.setVelocity(Vec3{3.0f, 0.0f, 0.0f}); // kept, not acted on
    SceneObject& runner = object("runner", Vec3{-3.0f, 0.0f, 0.0f});
    body(runner).setVelocity(Vec3{6.0f, 0.0f, 0.0f});
    shape<SphereCollider>(runner, 0.5f);
    listen(runner);
    tick(50);
    EXPECT_EQ(post.transform().position(), Vec3{0.0f});
    EXPECT_EQ(postBody.velocity(), (Vec3{3.0f, 0.0f, 0.0f}));
    EXPECT_LT(runner.transform().position().x, -0.9f) << "the post blocks the runner";
    EXPECT_EQ(take(), (Lines{"runner hit post"}));

    // Made dynamic again, it moves by the velocity it kept.
    postBody.setKinematic(false);
    tick(10);
    EXPECT_GT(post.transform().position().x, 0.5f);
}

TEST_F(PhysicsTest, BodiesBelowAMovingParent) {
    // A crowd root moved by its body, with two minions below it: one resting on its own
    // body (dynamic), one kinematic, which rides along with the crowd.
    SceneObject& root = object("root", Vec3{0.0f});
    body(root).setVelocity(Vec3{2.0f, 0.0f, 0.0f});
    SceneObject& container = object("minions", Vec3{0.0f}, &root);
    SceneObject& walker = object("walker", Vec3{5.0f, 0.0f, 5.0f}, &container);
    body(walker);
    shape<SphereCollider>(walker, 0.3f);
    SceneObject& rider = object("rider", Vec3{-5.0f, 0.0f, 5.0f}, &container);
    body(rider, true);
    shape<SphereCollider>(rider, 0.3f);

    tick(50);
    EXPECT_NEAR(root.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(walker.transform().position().x, 5.0f, 1e-3f) << "its own body holds it";
    EXPECT_NEAR(rider.transform().position().x, -3.0f, 1e-3f) << "carried by the crowd";

    // Moving the root by code carries both; the dynamic minion walks on from there.
    root.transform().setPosition(Vec3{20.0f, 0.0f, 0.0f});
    walker.get<Rigidbody>()->setVelocity(Vec3{0.0f, 0.0f, 1.0f});
    root.get<Rigidbody>()->setVelocity(Vec3{0.0f});
    tick(50);
    EXPECT_NEAR(walker.transform().position().x, 23.0f, 1e-3f);
    EXPECT_NEAR(walker.transform().position().z, 6.0f, 1e-3f);
    EXPECT_NEAR(rider.transform().position().x, 15.0f, 1e-3f);
}

TEST_F(PhysicsTest, ACrowdRootPlacedByCodeCarriesItsMinions) {
    // An AI crowd: a kinematic root that its steering places a little further on every frame
    // and turns as it goes, with a minion walking on its own body below it.
    SceneObject& root = object("root", Vec3{0.0f});
    body(root, true);
    SceneObject& container = object("minions", Vec3{0.0f}, &root);
    SceneObject& minion = object("minion", Vec3{1.0f, 0.0f, 0.0f}, &container);
    Rigidbody& walker = body(minion);
    shape<SphereCollider>(minion, 0.3f);
    walker.setVelocity(Vec3{0.0f, 0.0f, 1.0f});
    // Something in the way of the carry, off to the side of where the minion walks.
    SceneObject& post = object("post", Vec3{4.0f, 0.0f, 5.0f});
    shape<SphereCollider>(post, 0.5f);
    listen(minion);

    for (int i = 1; i <= 50; ++i) {
        root.transform().setPosition(Vec3{0.06f * static_cast<float>(i), 0.0f, 0.0f});
        minion.transform().setRotation(glm::angleAxis(0.1f * static_cast<float>(i), kWorldUp));
        tick();
    }
    // Carried three units along x, walked one along z; the carry is not the minion's own speed.
    EXPECT_NEAR(minion.transform().position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(minion.transform().position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(walker.velocity() - Vec3{0.0f, 0.0f, 1.0f}), 0.0f, 1e-4f);
    EXPECT_TRUE(take().empty());

    // Carried on into the post, it is blocked and hears it, as it would walking into it.
    walker.setVelocity(Vec3{0.0f, 0.0f, 2.0f});
    tick(100);
    EXPECT_EQ(take(), (Lines{"minion hit post"}));
    EXPECT_LT(minion.transform().position().z, 4.3f) << "stopped short of the post";

    // A long jump of the root takes the minion along at once.
    walker.setVelocity(Vec3{0.0f});
    const Vec3 before = minion.transform().position();
    root.transform().setPosition(root.transform().position() + Vec3{-20.0f, 0.0f, 0.0f});
    tick();
    EXPECT_NEAR(minion.transform().position().x, before.x - 20.0f, 1e-3f);
    EXPECT_NEAR(minion.transform().position().z, before.z, 1e-3f);
}

TEST_F(PhysicsTest, TurningByCodeTurnsShapesThatAreNotRoundAboutTheBody) {
    // A gate on a kinematic body, turned a quarter round by code between ticks: a runner
    // coming along z passes it closed one way and open the other. Round shapes away from the
    // centre of their body turn with it as well.
    struct Case {
        const char* what;
        bool box;
    };
    for (const Case c : {Case{"a box", true}, Case{"an off-centre circle", false}}) {
        SCOPED_TRACE(c.what);
        SceneObject& gate = object("gate", Vec3{0.0f, 0.0f, 0.0f});
        body(gate, true);
        if (c.box) {
            gate.add<BoxCollider>().size = Vec3{4.0f, 1.0f, 0.2f}; // across the runner's path
        } else {
            auto& ball = shape<SphereCollider>(gate, 0.4f);
            ball.center = Vec3{1.5f, 0.0f, 0.0f}; // right in the runner's path
        }
        SceneObject& runner = object("runner", Vec3{1.5f, 0.0f, -3.0f});
        body(runner).setVelocity(Vec3{0.0f, 0.0f, 3.0f});
        shape<SphereCollider>(runner, 0.25f);
        tick();
        gate.transform().setRotation(glm::angleAxis(glm::radians(90.0f), kWorldUp));
        tick(100);
        EXPECT_GT(runner.transform().position().z, 2.0f) << "the way is open once turned";
        engine.destroy(&gate);
        engine.destroy(&runner);
        tick();
    }
}

TEST_F(PhysicsTest, ColliderFollowsTheBodyAboveIt) {
    // A static obstacle becomes part of a body added above it, and falls back to standing
    // alone when that body is switched off.
    SceneObject& cart = object("cart", Vec3{0.0f});
    SceneObject& crate = object("crate", Vec3{1.0f, 0.0f, 0.0f}, &cart);
    auto& box = crate.add<BoxCollider>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    Rigidbody& rb = body(cart);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    rb.setVelocity(Vec3{0.0f, 0.0f, 1.0f});
    tick(50);
    EXPECT_NEAR(crate.transform().position().z, 1.0f, 1e-3f);

    // What blocks a runner is the crate where the cart has taken it.
    SceneObject& runner = object("runner", Vec3{1.0f, 0.0f, -2.0f});
    body(runner).setVelocity(Vec3{0.0f, 0.0f, 4.0f});
    shape<SphereCollider>(runner, 0.25f);
    listen(runner);
    rb.setKinematic(true);
    tick(50);
    EXPECT_EQ(take(), (Lines{"runner hit crate"}));
    EXPECT_GT(runner.transform().position().z, 0.2f) << "not where the crate stood before";
    EXPECT_LT(runner.transform().position().z, 0.3f);

    rb.setEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    tick();
    EXPECT_EQ(physics.bodyCount(), 2u); // the runner and the crate standing alone

    // Put under another body, the crate becomes part of that one.
    SceneObject& trolley = object("trolley", Vec3{5.0f, 0.0f, 5.0f});
    Rigidbody& trolleyBody = body(trolley);
    EXPECT_EQ(physics.bodyCount(), 3u);
    crate.setParent(&trolley);
    tick();
    EXPECT_EQ(box.attachedRigidbody(), &trolleyBody);
    EXPECT_EQ(physics.bodyCount(), 2u); // the runner and the trolley with the crate
}

} // namespace
} // namespace throng::testing
