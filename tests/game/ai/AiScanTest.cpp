#include "crowd/GameController.hpp"
#include "hud/Mass.hpp"
#include "tests/game/ai/AiFixture.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace throng::testing {
namespace {

// Made after the crowds, so its frame tick comes right after theirs: it sees each mass as the
// crowds' own ticks leave it, before the routines of the frame run.
class MassProbe : public Component {
  public:
    std::vector<AIController*> crowds;
    int lowest = 1000;
    int highest = -1000;
    void onFrame() override {
        for (AIController* crowd : crowds) {
            lowest = std::min(lowest, crowd->mass);
            highest = std::max(highest, crowd->mass);
        }
    }
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

Vec3 positionOf(const Ref<SceneObject>& object) {
    return object->transform().position();
}

// ------------------------------------------------------------------------- danger and flight

struct DangerCase {
    const char* name;
    float distance;
    int otherMass;
    int otherCount;
    bool flees;
};

class AiDangerScan : public AiFixture, public ::testing::WithParamInterface<DangerCase> {};

// The crowd stands off the origin: a danger is recorded only when it is nearer than the last
// recorded one, and none recorded reads as the origin.
TEST_P(AiDangerScan, OnlyAHeavierCrowdInsideTheRadiusIsFled) {
    const DangerCase& c = GetParam();
    const Vec3 home{-10.0f, 0.0f, 0.0f};
    const Vec3 there = home + Vec3{c.distance, 0.0f, 0.0f};
    AIController& own = spawnAi(home);
    AIController& other = spawnAi(there);
    own.mass = 2;
    giveMinions(own, 3);
    other.mass = c.otherMass;
    giveMinions(other, c.otherCount);
    frame();

    if (c.flees) {
        EXPECT_TRUE(own.dest == own.mpt);
        expectNear(own.dngr_pos, there);
    } else {
        EXPECT_FALSE(own.dest) << "no food and no danger: the crowd stands";
        expectNear(own.dngr_pos, Vec3{0.0f});
    }
    EXPECT_FALSE(own.near) << "the flag lives within one re-plan";
    EXPECT_NEAR(own.cur_dist, c.distance, 1e-4f) << "the last crowd examined";
}

INSTANTIATE_TEST_SUITE_P(Radius, AiDangerScan,
                         ::testing::Values(DangerCase{"JustInside", 7.9f, 5, 0, true},
                                           DangerCase{"OnTheEdge", 8.0f, 5, 0, false},
                                           DangerCase{"MoreMinionsEqualMass", 3.0f, 2, 9, false},
                                           DangerCase{"MoreMinionsLessMass", 3.0f, 1, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiDangerScan, FleeingPushesTheMarkerAwayFromTheDanger) {
    AIController& own = spawnAi(Vec3{10.0f, 0.0f, 0.0f});
    AIController& danger = spawnAi(Vec3{14.0f, 0.0f, 0.0f});
    own.mass = 2;
    danger.mass = 6;
    frame();

    expectNear(own.dngr_pos, Vec3{14.0f, 0.0f, 0.0f});
    ASSERT_TRUE(own.mpt);
    expectNear(positionOf(own.mpt), Vec3{9.0f, 0.0f, 0.0f});
    EXPECT_TRUE(own.dest == own.mpt);
}

TEST_F(AiDangerScan, AFarMarkerIsARefugeAndStaysPut) {
    AIController& own = spawnAi(Vec3{10.0f, 0.0f, 0.0f});
    AIController& danger = spawnAi(Vec3{14.0f, 0.0f, 0.0f});
    own.mass = 2;
    danger.mass = 6;
    frame();
    own.mpt->transform().setPosition(Vec3{-10.0f, 0.0f, 0.0f});
    frame();

    expectNear(positionOf(own.mpt), Vec3{-10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(own.dest == own.mpt);
}

// ------------------------------------------------------------------------- food

struct FoodCase {
    const char* name;
    std::vector<Vec3> food;
    std::size_t chosen;
};

class AiFoodScan : public AiFixture, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(AiFoodScan, TheNearestFoodWinsAndTiesKeepTheEarlier) {
    AIController& own = spawnAi(Vec3{0.0f});
    std::vector<SceneObject*> figures;
    for (Vec3 at : GetParam().food) {
        figures.push_back(&addFood(at));
    }
    frame();
    EXPECT_TRUE(own.dest == figures[GetParam().chosen]);
}

INSTANTIATE_TEST_SUITE_P(
    Nearest, AiFoodScan,
    ::testing::Values(FoodCase{"EqualDistance", {{3, 0, 0}, {-3, 0, 0}}, 0},
                      FoodCase{"EqualDistanceOtherOrder", {{0, 0, -3}, {3, 0, 0}}, 0},
                      FoodCase{"LaterButNearer", {{3, 0, 0}, {-3, 0, 0}, {0, 0, 2.5f}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiFoodScan, NearerFoodReplacesTheMarkerAndAFartherOneDoesNot) {
    AIController& own = spawnAi(Vec3{0.0f});
    frame();
    own.mpt->transform().setPosition(Vec3{4.0f, 0.0f, 0.0f});
    own.dest = own.mpt;
    SceneObject& far = addFood(Vec3{-6.0f, 0.0f, 0.0f});
    frame();
    EXPECT_TRUE(own.dest == own.mpt);

    SceneObject& near = addFood(Vec3{0.0f, 0.0f, 3.0f});
    frame();
    EXPECT_TRUE(own.dest == &near);
    EXPECT_FALSE(own.dest == &far);
}

// The crowds share one list of the food's places, taken afresh each frame: a figure its body
// carried elsewhere is judged where it stands now.
TEST_F(AiFoodScan, AFigureThatMovedIsJudgedWhereItStandsNow) {
    AIController& own = spawnAi(Vec3{0.0f});
    SceneObject& first = addFood(Vec3{5.0f, 0.0f, 0.0f});
    SceneObject& second = addFood(Vec3{8.0f, 0.0f, 0.0f});
    frame();
    EXPECT_TRUE(own.dest == &first);

    second.transform().setPosition(Vec3{0.0f, 0.0f, 4.0f});
    own.dest.reset();
    frame();
    EXPECT_TRUE(own.dest == &second);
}

// Within half a unit on x and z (rounded, halves to even) the marker counts as reached: it is
// dropped and the nearest food taken at once, though the marker is nearer.
struct ArrivalCase {
    const char* name;
    Vec3 offset;
    bool arrived;
};

class AiArrival : public AiFixture, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(AiArrival, AReachedMarkerGivesWayToFood) {
    AIController& own = spawnAi(Vec3{0.0f});
    SceneObject& snack = addFood(Vec3{5.0f, 0.0f, 0.0f});
    frame();
    own.mpt->transform().setPosition(GetParam().offset);
    own.dest = own.mpt;
    frame();
    if (GetParam().arrived) {
        EXPECT_TRUE(own.dest == &snack);
    } else {
        EXPECT_TRUE(own.dest == own.mpt);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounded, AiArrival,
                         ::testing::Values(ArrivalCase{"Inside", {0.4f, 0.0f, -0.4f}, true},
                                           ArrivalCase{
                                               "HalfRoundsToZero", {0.5f, 0.0f, -0.5f}, true},
                                           ArrivalCase{"OffOnX", {0.6f, 0.0f, 0.0f}, false},
                                           ArrivalCase{"OffOnZ", {0.0f, 0.0f, -0.7f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------- prey

TEST_F(AiFoodScan, AWeakerPlayerIsPreyAtAnyDistance) {
    AIController& own = spawnAi(Vec3{0.0f});
    GameController& human = spawnPlayer(Vec3{60.0f, 0.0f, 60.0f}, 2, 1);
    own.mass = 5;
    giveMinions(own, 3);
    own.foodagr = false;
    own.mobagr = true;
    frame();

    EXPECT_TRUE(own.dest == &human.object());
    EXPECT_TRUE(human.ourenemy == &own.object());
}

TEST_F(AiFoodScan, HuntingTakesTheFirstCrowdOfAnotherMassButNeverAnEqualOne) {
    AIController& own = spawnAi(Vec3{0.0f});
    AIController& equal = spawnAi(Vec3{30.0f, 0.0f, 0.0f});
    AIController& heavier = spawnAi(Vec3{-30.0f, 0.0f, 0.0f});
    own.mass = 3;
    equal.mass = 3;
    heavier.mass = 4;
    own.foodagr = false;
    own.mobagr = true;
    frame();
    // With no destination yet the test takes any crowd of another mass, stronger or not.
    EXPECT_TRUE(own.dest == &heavier.object());

    heavier.mass = 3;
    own.dest.reset();
    frame();
    EXPECT_FALSE(own.dest) << "equal masses, its own root included, are never taken";
}

// An AI crowd replaces the prey only under the distance left by the previous danger scan: the
// distance to the last crowd that scan examined, not to the candidate. So a far prey chosen
// last is kept although a weaker crowd stands nearer.
TEST_F(AiFoodScan, AnotherAiCrowdIsTakenOnlyUnderTheLeftOverDistance) {
    AIController& own = spawnAi(Vec3{0.0f});
    AIController& nearer = spawnAi(Vec3{10.0f, 0.0f, 0.0f});
    AIController& farther = spawnAi(Vec3{0.0f, 0.0f, 30.0f});
    own.mass = 5;
    giveMinions(own, 3);
    nearer.mass = 2;
    farther.mass = 2;
    own.foodagr = false;
    own.mobagr = true;
    frame();
    // cur_dist starts at 0, below any distance: each weaker crowd in turn replaces the last.
    EXPECT_TRUE(own.dest == &farther.object());
    EXPECT_NEAR(own.cur_dist, 30.0f, 1e-4f);

    frame();
    EXPECT_TRUE(own.dest == &farther.object()) << "30 is not below 30";
}

// ------------------------------------------------------------------------- mode by place

struct PlaceCase {
    const char* name;
    int place;
    bool withFood;
    bool hunts;
};

class AiModeChoice : public AiFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(AiModeChoice, ThePlaceSetsTheMode) {
    const PlaceCase& c = GetParam();
    AIController& own = spawnAi(Vec3{0.0f});
    if (c.withFood) {
        addFood(Vec3{30.0f, 0.0f, 30.0f});
    }
    own.object().get<Mass>()->topplace = c.place;
    // A handful of decisions, 5 to 15 seconds apart.
    for (int decision = 0; decision < 4; ++decision) {
        run(15.1f);
        EXPECT_EQ(own.mobagr, c.hunts) << "after " << (decision + 1) * 15 << " s";
        EXPECT_EQ(own.foodagr, !c.hunts);
    }
}

INSTANTIATE_TEST_SUITE_P(Odds, AiModeChoice,
                         ::testing::Values(PlaceCase{"LeaderHunts", 0, true, true},
                                           PlaceCase{"SixthFeeds", 5, true, false},
                                           PlaceCase{"LeaderHuntsWithoutFood", 0, false, true},
                                           PlaceCase{"SixthFeedsWithoutFood", 5, false, false},
                                           PlaceCase{"SecondHuntsWithoutFood", 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A calm crowd, even a leader, only feeds until its first choice, which comes 20 s later than
// a plain crowd's (25 to 35 s in); after it the choices come as often as anyone's.
TEST_F(AiModeChoice, ACalmLeaderFeedsUntilItsLateFirstChoice) {
    AIController& own = spawnAi(Vec3{0.0f}, true, "AIPrefab/Grazer");
    addFood(Vec3{30.0f, 0.0f, 30.0f});
    own.object().get<Mass>()->topplace = 0;
    run(24.9f);
    EXPECT_TRUE(own.foodagr);
    EXPECT_FALSE(own.mobagr);
    run(10.2f);
    EXPECT_TRUE(own.mobagr) << "the first choice comes by 35 s";
    own.mobagr = false;
    own.foodagr = true;
    run(15.1f);
    EXPECT_TRUE(own.mobagr) << "later choices keep no calm";
}

// ------------------------------------------------------------------------- the crowd model

TEST_F(AiModeChoice, TheThirdFoodSizesUpOnTheNextTick) {
    AIController& own = spawnAi(Vec3{0.0f});
    frame();
    const int massBefore = own.mass;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(own.sizeup);
        own.onTriggerEnter(colliderOf(addFood(Vec3{20.0f, 0.0f, 2.0f * i})));
    }
    EXPECT_TRUE(own.sizeup);
    EXPECT_EQ(own.mass, massBefore);

    frame();
    EXPECT_FALSE(own.sizeup);
    EXPECT_EQ(own.mass, massBefore + 1);
    EXPECT_EQ(own.foodgankcount, 4);
    EXPECT_FLOAT_EQ(own.sizeupnum, 6.0f);
    EXPECT_TRUE(own.increasemassb) << "the size-up glow";

    // The size-up counted as a gain, so the next comes two food figures later, at 6.
    own.onTriggerEnter(colliderOf(addFood(Vec3{20.0f, 0.0f, 8.0f})));
    EXPECT_FALSE(own.sizeup);
    own.onTriggerEnter(colliderOf(addFood(Vec3{20.0f, 0.0f, 10.0f})));
    EXPECT_TRUE(own.sizeup);
}

TEST_F(AiModeChoice, MassStaysWithinItsLevelsAfterEveryTick) {
    AIController& top = spawnAi(Vec3{0.0f});
    AIController& sinking = spawnAi(Vec3{30.0f, 0.0f, 0.0f});
    AIController& stronger = spawnAi(Vec3{-30.0f, 0.0f, 0.0f});
    MassProbe& probe = engine->createObject("Probe").add<MassProbe>();
    probe.crowds = {&top, &sinking, &stronger};
    frame();
    top.mass = 50;
    top.sizeup = true;
    sinking.mass = 2;
    stronger.mass = 9;
    giveMinions(stronger, 5);
    sinking.onTriggerEnter(touchOf(stronger));
    ASSERT_EQ(sinking.runningRoutines("ReduceMass"), 1);

    run(1.0f);
    EXPECT_GE(probe.lowest, 1);
    EXPECT_LE(probe.highest, 50);
    EXPECT_EQ(top.mass, 50) << "a size-up from 50 ends at 50 in the same tick";
    EXPECT_LE(sinking.mass, 1) << "the loss goes on below 1 between ticks";
}

} // namespace
} // namespace throng::testing
