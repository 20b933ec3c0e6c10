/*
 * Builds small bone hierarchies under an Animator, plays named states on them and reads back the
 * bone transforms that the poser wrote. Engine frames advance the state time, and a separate pose
 * call then turns that time into rotations, positions and scales. The poser is shared within a
 * test and keeps an entry per figure, so the tests also cover what must survive between calls: the
 * authored placement, the first pop and the count of known figures.
 */
#include "engine/render/FigurePoser.hpp"

#include "engine/scene/Animation.hpp"
#include "tests/engine/support/ScreenFixture.hpp"

#include <cmath>

namespace throng::testing {
namespace {

// The size of the turn about whatever axis, so it tells how far a bone fell but not which way.
float angleOf(Quat q) {
    return glm::degrees(glm::angle(q));
}
// Where a hanging limb's tip points once the bone is turned.
Vec3 limbTip(const SceneObject& bone) {
    // Unturned, the tip is (0, -1, 0), so a z other than zero is the swing forward or back. A 25
    // degree swing about x gives a z of about 0.42 in size.
    return bone.transform().localRotation() * Vec3{0, -1, 0};
}

class FigurePosing : public ScreenTest {
  protected:
    // root (Animator) > Hips > Body > Head, ArmL, ArmR; Hips > LegL, LegR
    SceneObject& makeFigure(bool withHips = true) {
        SceneObject& root = engine.createObject("Figure");
        root.add<Animator>();
        // Without hips this is the root itself, so the body and both legs hang directly from it.
        SceneObject& hips = withHips ? engine.createObject("Hips", &root) : root;
        SceneObject& body = engine.createObject("Body", &hips);
        engine.createObject("Head", &body);
        engine.createObject("ArmL", &body);
        SceneObject& armR = engine.createObject("ArmR", &body);
        // One arm starts off identity, so a pose that replaced the authored rotation instead of
        // building on it would show.
        armR.transform().setLocalRotation(glm::angleAxis(glm::radians(10.0f), Vec3{0, 0, 1}));
        engine.createObject("LegL", &hips);
        engine.createObject("LegR", &hips);
        return root;
    }
    SceneObject& bone(SceneObject& root, const char* name) {
        for (SceneObject* o : engine.allObjects()) {
            // Bone names repeat when a test makes two figures, so the name alone is not enough to
            // find the right one.
            if (o->name() == name && o->isDescendantOf(root)) {
                return *o;
            }
        }
        // This failure does not stop the test, so the root is returned to keep the reference
        // valid.
        ADD_FAILURE() << "no bone " << name;
        return root;
    }
    void run(SceneObject& root, const char* state, float seconds) {
        root.get<Animator>()->play(state);
        // Time moves in whole frames, so the state can run a little longer than asked. The pose is
        // taken once, at the final time.
        for (float t = 0; t < seconds; t += kFrame) {
            engine.frame(kFrame);
        }
        poser.pose(*root.get<Animator>());
    }
    FigurePoser poser;
};

TEST_F(FigurePosing, WalkSwingsLegsAgainstEachOtherAndArmsAgainstLegs) {
    SceneObject& root = makeFigure();
    float widest = 0.0f;
    for (int step = 0; step < 30; ++step) {
        run(root, "Walk", 0.05f);
        const float legL = limbTip(bone(root, "LegL")).z;
        const float legR = limbTip(bone(root, "LegR")).z;
        const float armL = limbTip(bone(root, "ArmL")).z;
        EXPECT_NEAR(legL, -legR, 1e-4f);
        // A product at or below zero means the left arm and left leg are on opposite sides. The
        // small tolerance covers the moment both pass through the middle.
        EXPECT_LE(legL * armL, 1e-6f) << "an arm swings with the other leg";
        widest = std::max(widest, std::abs(legL));
    }
    EXPECT_GT(widest, std::sin(glm::radians(25.0f))) << "a visible stride";
    EXPECT_EQ(root.transform().localRotation(), Quat(1, 0, 0, 0)) << "the root is the game's";
    EXPECT_EQ(root.transform().localPosition(), Vec3{0.0f});
}

TEST_F(FigurePosing, PoseSitsOnTheAuthoredPlacementAndNeverDrifts) {
    SceneObject& root = makeFigure();
    SceneObject& armR = bone(root, "ArmR");
    const Quat authored = armR.transform().localRotation();
    run(root, "Walk", 0.4f);
    const Quat walking = armR.transform().localRotation();
    for (int i = 0; i < 50; ++i) {
        poser.pose(*root.get<Animator>()); // same state time, same pose
    }
    // The inverse of one rotation times the other is the turn between them. Adding the swing to
    // the current rotation, not the authored one, would make it grow over the 50 calls.
    EXPECT_NEAR(angleOf(glm::inverse(walking) * armR.transform().localRotation()), 0.0f, 1e-3f);
    // Idle barely moves the arms: the pose comes back near the authored 10 degrees.
    run(root, "Idle", 0.5f);
    EXPECT_LT(angleOf(glm::inverse(authored) * armR.transform().localRotation()), 6.0f);
}

TEST_F(FigurePosing, DeathFallsOverOnceAndStaysDown) {
    SceneObject& root = makeFigure();
    run(root, "Death", 0.1f);
    const float early = angleOf(bone(root, "Hips").transform().localRotation());
    run(root, "Death", 0.5f);
    const float fallen = angleOf(bone(root, "Hips").transform().localRotation());
    run(root, "Death", 2.0f);
    EXPECT_LT(early, fallen);
    EXPECT_NEAR(fallen, 85.0f, 0.5f);
    // Two more seconds of the state must leave the angle where it was, neither looping nor turning
    // further.
    EXPECT_NEAR(angleOf(bone(root, "Hips").transform().localRotation()), fallen, 1e-3f);
}

TEST_F(FigurePosing, WithoutHipsTheBodyBobsAndFalls) {
    SceneObject& root = makeFigure(false);
    run(root, "Death", 1.0f);
    // With no hips to turn, the body takes the same 85 degree fall.
    EXPECT_NEAR(angleOf(bone(root, "Body").transform().localRotation()), 85.0f, 0.5f);
}

TEST_F(FigurePosing, StopsAtAnotherFigureAndSkipsMissingBones) {
    SceneObject& rider = engine.createObject("Rider");
    rider.add<Animator>();
    SceneObject& mount = engine.createObject("Mount", &rider);
    mount.add<Animator>();
    SceneObject& mountLeg = engine.createObject("LegL", &mount);
    mount.get<Animator>()->play("Walk");
    // The mount's LegL is also a descendant of the rider, so the search for the rider's bones has
    // to end at the nested Animator.
    run(rider, "Walk", 0.3f); // the rider has no bones of its own
    EXPECT_EQ(mountLeg.transform().localRotation(), Quat(1, 0, 0, 0));
    poser.pose(*mount.get<Animator>());
    EXPECT_NE(mountLeg.transform().localRotation(), Quat(1, 0, 0, 0));
    // The rider counts as a figure although no bones were found for it.
    EXPECT_EQ(poser.figureCount(), 2u);
    engine.destroy(mount);
    engine.frame(kFrame);
    poser.forgetDestroyed();
    EXPECT_EQ(poser.figureCount(), 1u);
}

TEST_F(FigurePosing, PopsUpOnceWhenFirstShownThoughItsStatesComeAndGo) {
    SceneObject& root = makeFigure();
    SceneObject& hips = bone(root, "Hips");
    Animator& animator = *root.get<Animator>();
    // Posed before any frame has run, so the pop is at its very start.
    poser.pose(animator);
    EXPECT_LT(hips.transform().localScale().x, 0.1f) << "a new figure starts from nothing";
    // Minions are told "Walk" or "Idle" every fifth of a second; the pop must not start over.
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        run(root, i % 2 == 0 ? "Walk" : "Idle", 0.05f);
        const float scale = hips.transform().localScale().x;
        largest = std::max(largest, scale);
        // Step i ends at least (i + 1) * 0.05 seconds in, which leaves the pop a margin to settle
        // before exact full size is demanded.
        if (i * 0.05f > kFigurePopSeconds + 0.05f) {
            ASSERT_EQ(hips.transform().localScale(), Vec3{1.0f}) << "step " << i;
        }
    }
    EXPECT_GT(largest, 1.05f) << "it overshoots, so it reads as a pop";
    // Scale is inherited from the parent, so scaling the body as well as the hips would apply the
    // pop twice.
    EXPECT_EQ(bone(root, "Body").transform().localScale(), Vec3{1.0f}) << "only top bones";
    EXPECT_EQ(root.transform().localScale(), Vec3{1.0f});
}

// A leader's legs and body hang side by side from the root: they fall as one, about the feet,
// and the fallen figure later sinks away.
TEST_F(FigurePosing, DeathLaysTheWholeFigureDownAndThenSinksIt) {
    SceneObject& root = engine.createObject("Leader");
    root.add<Animator>();
    SceneObject& legs = engine.createObject("Legs", &root);
    legs.transform().setLocalPosition(Vec3{0.0f, 0.75f, 0.0f});
    engine.createObject("LegL", &legs);
    SceneObject& body = engine.createObject("Body", &root);
    body.transform().setLocalPosition(Vec3{0.0f, 0.75f, 0.0f});
    run(root, "Idle", 1.0f); // past the pop
    run(root, "Death", 1.0f);
    for (SceneObject* part : {&legs, &body}) {
        EXPECT_NEAR(angleOf(part->transform().localRotation()), 85.0f, 0.5f) << part->name();
        // Turning (0, 0.75, 0) by 85 degrees about the root's origin gives a height of about 0.07
        // and a z of about -0.75. Turning each part about its own origin would leave both at 0.75.
        EXPECT_LT(part->transform().localPosition().y, 0.25f) << part->name() << " lies low";
        EXPECT_LT(part->transform().localPosition().z, -0.5f) << "falls backwards";
    }
    EXPECT_EQ(legs.transform().localPosition(), body.transform().localPosition());
    EXPECT_EQ(bone(root, "LegL").transform().localScale(), Vec3{1.0f});
    run(root, "Death", 2.5f);
    EXPECT_LT(body.transform().localScale().x, 0.3f) << "gone before the crowd is removed";
}

TEST_F(FigurePosing, NeighboursDoNotMarchInStep) {
    SceneObject& a = makeFigure();
    SceneObject& b = makeFigure();
    // Started before the shared frames run, so both figures reach the same state time and the
    // differing legs can only come from an offset between figures.
    b.get<Animator>()->play("Walk");
    run(a, "Walk", 0.3f);
    poser.pose(*b.get<Animator>());
    ASSERT_FLOAT_EQ(a.get<Animator>()->stateTime(), b.get<Animator>()->stateTime());
    EXPECT_NE(limbTip(bone(a, "LegL")).z, limbTip(bone(b, "LegL")).z);
}

} // namespace
} // namespace throng::testing
