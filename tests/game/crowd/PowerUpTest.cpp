/*
 * Covers the life of a power, from touching a pick-up to the crowd's return to its normal state.
 * Pick-up tests place one under a bonus point and let physics bring about the contact, while most
 * power tests set the crowd's flag and time directly through grant. Frames then run the time down,
 * and the checks read pace, scale, tags and the visibility of the effect parts. Durations are
 * chosen to stop just before or just after a power ends, so changing a power's time or a run
 * length means reworking both.
 */
#include "crowd/PowerUp.hpp"

#include "ai/AIController.hpp"
#include "arena/BonusSpawner.hpp"
#include "content/Scenes.hpp"
#include "crowd/AnimControl.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

#include <cmath>
#include <string>

namespace throng::testing {
namespace {

// Ordered by power index, so entry i is the pick-up that grants power i unless a test overrides
// its power field.
constexpr const char* kPickups[4] = {"Bonus/Speed", "Bonus/Growth", "Bonus/Shrink",
                                     "Bonus/Invisible"};

// An empty reference counts as not shown, and only the object's own active flag is read, not that
// of its parents.
bool shown(const Ref<SceneObject>& object) {
    return object && object->activeSelf();
}

class PowerUps : public CrowdFixture {
  protected:
    void SetUp() override {
        // placePickup instantiates by template name, so the templates have to be registered before
        // a test calls it.
        registerArenaTemplates(*engine);
        spawnPlayer();
        frame();
    }

    // A bonus point at `at` holding one pick-up of `power`'s template, as its spawner places it.
    PowerUp& placePickup(int templateIndex, Vec3 at) {
        engine->build([&] {
            SceneObject& point = engine->createObject("BonusSpawner");
            point.transform().setPosition(at);
            spawner = refTo(&point.add<BonusSpawner>());
        });
        SceneObject* pickup = engine->instantiate(Template{kPickups[templateIndex]}, at,
                                                  Quat{1, 0, 0, 0}, &spawner->object());
        // Linked by hand, so that a test can see the point become free once the pick-up is taken.
        spawner->CurBonus = refTo(pickup);
        return *pickup->get<PowerUp>();
    }

    void grant(int power, float seconds) {
        crowd->powers[static_cast<std::size_t>(power)] = true;
        crowd->pw_time[static_cast<std::size_t>(power)] = seconds;
    }

    // Length of the whole scale vector: a crowd at its own size of (1, 1, 1) gives the square root
    // of 3, about 1.732, which the tests below compare against.
    float scaleLength() const { return glm::length(crowdRoot->transform().localScale()); }

    // Holds the bonus point of the latest placePickup call; an earlier one is no longer reachable
    // from here.
    Ref<BonusSpawner> spawner;
};

// ------------------------------------------------------------------------- the pick-up

struct TakeCase {
    const char* name;
    int templateIndex;
    int power;         // what the pick-up grants (a value above 3 grants nothing)
    float runningFor;  // seconds left of that power before the touch; 0 when inactive
    int grantedIndex;  // the power that ends up active, or -1
    float grantedTime; // its time left after the touch
};

class TakingAPickup : public PowerUps, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakingAPickup, GrantsItsFullTimeAndFreesThePoint) {
    const TakeCase& c = GetParam();
    PowerUp& pickup = placePickup(c.templateIndex, Vec3{0.0f});
    // Overrides what the template set, which lets the Speed template carry the values 4 and -1
    // that grant nothing.
    pickup.power = c.power;
    if (c.runningFor > 0.0f) {
        grant(c.power, c.runningFor);
    }
    // Taken before the run because the pick-up is destroyed during it; afterwards the plain
    // reference pickup must not be used, while this one tests false.
    const Ref<SceneObject> taken = refTo(&pickup.object());
    run(0.1f);

    EXPECT_FALSE(taken) << "the pick-up is consumed";
    EXPECT_FALSE(spawner->CurBonus) << "its bonus point is free for the next one";
    // With grantedIndex at -1 no index matches, so all four powers must be off.
    for (int i = 0; i < 4; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (i == c.grantedIndex) {
            EXPECT_TRUE(crowd->powers[index]);
            // Run down by the frames since the touch, never added to what was left.
            EXPECT_LE(crowd->pw_time[index], c.grantedTime);
            // The two limits tell a restart from the alternatives. For Shrink with 9 seconds left,
            // a restart at 10 leaves about 9.9 after the run, adding up would leave about 18.9,
            // and keeping the old time about 8.9.
            EXPECT_GT(crowd->pw_time[index], c.grantedTime - 0.15f);
        } else {
            EXPECT_FALSE(crowd->powers[index]) << "power " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Powers, TakingAPickup,
    ::testing::Values(TakeCase{"Speed", 0, 0, 0.0f, 0, 5.0f},
                      TakeCase{"Growth", 1, 1, 0.0f, 1, 5.0f},
                      TakeCase{"Shrink", 2, 2, 0.0f, 2, 10.0f},
                      TakeCase{"Invisibility", 3, 3, 0.0f, 3, 3.0f},
                      TakeCase{"SecondSpeedRestartsTheTime", 0, 0, 2.0f, 0, 5.0f},
                      TakeCase{"SecondShrinkDoesNotAddUp", 2, 2, 9.0f, 2, 10.0f},
                      TakeCase{"AboveThreeGrantsNothing", 0, 4, 0.0f, -1, 0.0f},
                      TakeCase{"NegativeGrantsNothing", 0, -1, 0.0f, -1, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUps, AiCrowdsAndFoodPassThroughAPickup) {
    PowerUp& pickup = placePickup(0, Vec3{10.0f, 0.0f, 10.0f});
    spawnStandIn(Vec3{10.0f, 0.0f, 10.0f}, 3, 2);
    addFood(Vec3{10.0f, 0.0f, 10.0f});
    run(0.2f);

    EXPECT_TRUE(spawner->CurBonus == &pickup.object());
    // Catches a removal that has been requested but not yet carried out, which the reference alone
    // could miss.
    EXPECT_FALSE(pickup.object().destroyPending());
    EXPECT_FALSE(crowd->powers[0]);
}

TEST_F(PowerUps, APickupSpinsThreeDegreesATickAndBobsAroundGroundLevel) {
    PowerUp& pickup = placePickup(1, Vec3{10.0f, 2.0f, -4.0f});
    frame(0.0f);
    float lastYaw = pickup.transform().eulerAngles().y;
    for (int tick = 0; tick < 40; ++tick) {
        frame(0.02f);
        const Vec3 at = pickup.transform().position();
        const float yaw = pickup.transform().eulerAngles().y;
        // Whole ticks only: every physics tick turns it by 3 degrees.
        const float turned = std::fmod(yaw - lastYaw + 360.0f, 360.0f);
        // The added 360 before the wrap turns a step from 359 to 2 degrees into 3, not -357. The
        // half degree keeps rounding away from the edge: 2.999 would leave a remainder of 2.999,
        // but shifted it leaves 0.499. A frame without a tick also passes, as 0 leaves 0.5.
        EXPECT_NEAR(std::fmod(turned + 0.5f, 3.0f), 0.5f, 0.01f) << "tick " << tick;
        lastYaw = yaw;
        EXPECT_FLOAT_EQ(at.x, 10.0f);
        EXPECT_FLOAT_EQ(at.z, -4.0f);
        // The height is absolute: its placement at 2 is forgotten.
        EXPECT_NEAR(at.y, 0.3f * std::sin(yaw / 57.296f), 1e-4f);
    }
    // Proves that it turned at all, since standing still passes the check in the loop. Forty ticks
    // of 3 degrees make 120, short of a full turn.
    EXPECT_GT(lastYaw, 100.0f);
}

// ------------------------------------------------------------------------- the powers

TEST_F(PowerUps, SpeedRunsAtOneAndThreeQuartersForItsTime) {
    // speed is the crowd's own pace and t_spd the one in force, so the expected values are
    // multiples of speed.
    const float base = crowd->speed;
    grant(0, 5.0f);
    frame();
    EXPECT_FLOAT_EQ(crowd->t_spd, base * 1.75f);
    EXPECT_TRUE(shown(crowd->parts[0]));

    // 4.8 seconds stay inside the 5 granted; the next 0.3 bring the total past 5.1.
    run(4.8f);
    EXPECT_FLOAT_EQ(crowd->t_spd, base * 1.75f);
    run(0.3f);
    EXPECT_FALSE(crowd->powers[0]);
    EXPECT_FLOAT_EQ(crowd->t_spd, base);
    EXPECT_FALSE(shown(crowd->parts[0]));
}

TEST_F(PowerUps, SpeedWithShrinkMovesAtTheShrinkPaceUntilSpeedEnds) {
    const float base = crowd->speed;
    grant(0, 5.0f);
    grant(2, 10.0f);
    frame();
    // With both powers the factor is 1.35, neither 1.75 nor the product of the two.
    EXPECT_FLOAT_EQ(crowd->t_spd, base * 1.35f);

    // Long past reaching the shrink target, the speed power still holds the shrink pace.
    run(2.0f);
    EXPECT_NEAR(scaleLength(), glm::length(crowd->scales[1]), 0.05f);
    EXPECT_FLOAT_EQ(crowd->t_spd, base * 1.35f);

    // Brings the total to 5.2 seconds: Speed's 5 are over while Shrink has almost 5 left, so the
    // pace falls to base although the crowd is still small.
    run(3.2f);
    EXPECT_FALSE(crowd->powers[0]);
    EXPECT_FLOAT_EQ(crowd->t_spd, base);
    EXPECT_TRUE(shown(crowd->parts[2])) << "shrunk until the shrink power ends";
}

TEST_F(PowerUps, GrowthAndShrinkTogetherCancelOut) {
    grant(1, 5.0f);
    grant(2, 10.0f);
    run(1.0f);
    EXPECT_NEAR(scaleLength(), std::sqrt(3.0f), 1e-3f);
    EXPECT_TRUE(shown(crowd->parts[1]));
    EXPECT_TRUE(shown(crowd->parts[2]));
    // Only the sizes cancel; the shrink pace stays in force.
    EXPECT_FLOAT_EQ(crowd->t_spd, crowd->speed * 1.35f);
}

TEST_F(PowerUps, GrowthSwellsToItsTargetAndReturnsExactlyToOwnSize) {
    grant(1, 2.0f);
    // The speed power runs through the return, to show that the landing keeps its pace.
    grant(0, 10.0f);
    // Stops half a second before Growth ends, with the swelling done; the loop below then covers
    // the end and the way back.
    run(1.5f);
    EXPECT_NEAR(scaleLength(), glm::length(crowd->scales[0]), 0.05f);
    EXPECT_TRUE(shown(crowd->parts[1]));

    bool dippedBelow = false;
    bool pace = true;
    for (int i = 0; i < 120; ++i) {
        frame();
        // Watched on each frame because a brief overshoot that corrects itself would not show in
        // the final scale.
        dippedBelow = dippedBelow || scaleLength() < std::sqrt(3.0f) - 1e-6f;
        pace = pace && crowd->t_spd == crowd->speed * 1.75f;
    }
    // Compared exactly, not within a tolerance, so the return has to land on 1 and not merely
    // approach it.
    EXPECT_EQ(crowd->transform().localScale(), Vec3{1.0f});
    EXPECT_FALSE(dippedBelow) << "the way back stops on the crowd's own size";
    EXPECT_TRUE(pace) << "the landing does not knock the speed power off for a tick";
    EXPECT_FALSE(shown(crowd->parts[1]));
}

TEST_F(PowerUps, ShrinkShrinksToItsTargetAndGrowsBackToOwnSize) {
    grant(2, 1.0f);
    run(0.9f);
    EXPECT_NEAR(scaleLength(), glm::length(crowd->scales[1]), 0.05f);
    EXPECT_TRUE(shown(crowd->parts[2]));

    bool passedOwnSize = false;
    for (int i = 0; i < 90; ++i) {
        frame();
        // Mirror of the growth test: coming up from below, the overshoot to catch is above the
        // crowd's own size.
        passedOwnSize = passedOwnSize || scaleLength() > std::sqrt(3.0f) + 1e-6f;
    }
    EXPECT_EQ(crowd->transform().localScale(), Vec3{1.0f});
    EXPECT_FALSE(passedOwnSize);
    EXPECT_FLOAT_EQ(crowd->t_spd, crowd->speed);
    EXPECT_FALSE(shown(crowd->parts[2]));
}

struct InvisCase {
    const char* name;
    // Whether the crowd's ourenemy points at the hunter; the hunter heads for the crowd in both
    // cases.
    bool chased;
};

class Invisibility : public PowerUps, public ::testing::WithParamInterface<InvisCase> {};

TEST_P(Invisibility, SwapsTheLooksAndHidesTheCrowdFromHunters) {
    AIController& hunter = spawnStandIn(Vec3{15.0f, 0.0f, 15.0f}, 5, 6);
    frame();
    hunter.dest = refTo(crowdRoot);
    if (GetParam().chased) {
        crowd->ourenemy = refTo(&hunter.object());
    }
    // Keeps hold of the normal look, so it can be checked both while hidden and after its return.
    const Ref<SceneObject> skin = crowd->vis;
    auto* anim = crowdRoot->child(0)->get<AnimControl>();
    grant(3, 3.0f);
    frame();

    EXPECT_TRUE(shown(crowd->invis));
    EXPECT_FALSE(shown(skin));
    EXPECT_TRUE(shown(crowd->parts[3]));
    // The root loses its tag while its first child keeps "Player", so the crowd drops out of
    // searches by the root's tag but not out of contacts.
    EXPECT_TRUE(crowdRoot->compareTag("Untagged"));
    EXPECT_TRUE(anim->animating == crowd->invis);
    EXPECT_TRUE(crowdRoot->child(0)->compareTag("Player")) << "contacts still happen";
    // Only the hunter recorded in ourenemy loses its destination; one that was never recorded
    // keeps heading for the crowd.
    EXPECT_EQ(static_cast<bool>(hunter.dest), !GetParam().chased);

    // It runs out in the timer step and is undone on the frame tick after.
    run(3.05f);
    EXPECT_FALSE(shown(crowd->invis));
    EXPECT_TRUE(shown(skin));
    EXPECT_FALSE(shown(crowd->parts[3]));
    EXPECT_TRUE(crowdRoot->compareTag("GameController"));
    EXPECT_TRUE(anim->animating == skin);
}

INSTANTIATE_TEST_SUITE_P(Hunters, Invisibility,
                         ::testing::Values(InvisCase{"Chased", true},
                                           InvisCase{"NeverChased", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUps, EveryPowerEndsWithTheCrowdAsItBegan) {
    for (int power = 0; power < 4; ++power) {
        PowerUp& pickup = placePickup(power, Vec3{0.0f});
        (void)pickup;
        run(0.1f);
    }
    // The four pick-ups are taken a tenth of a second apart, so their powers overlap. Shrink lasts
    // longest at 10 seconds, and 12 leave time to grow back as well.
    run(12.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(crowd->powers[i]) << i;
        EXPECT_FALSE(shown(crowd->parts[i])) << i;
    }
    EXPECT_EQ(crowd->transform().localScale(), Vec3{1.0f});
    EXPECT_FLOAT_EQ(crowd->t_spd, crowd->speed);
    EXPECT_TRUE(crowdRoot->compareTag("GameController"));
}

} // namespace
} // namespace throng::testing
