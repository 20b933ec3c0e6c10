#include "arena/Food.hpp"

#include "arena/EmptyScript.hpp"
#include "arena/FoodAI.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

// A food figure with what its wandering needs, and nothing else moving it: no physics or
// navigation backend runs, so the figure stands where the test puts it.
class Wandering : public ::testing::Test {
  protected:
    FoodAI& addFigure(Vec3 at, int timesPerSecond = 128) {
        SceneObject& figure = engine.createObject("Human");
        figure.transform().setPosition(at);
        figure.add<Rigidbody>();
        figure.add<NavAgent>();
        auto& ai = figure.add<FoodAI>();
        ai.TimesPerSecond = timesPerSecond;
        return ai;
    }
    Engine engine;
};

TEST_F(Wandering, TheFirstTickStartsALegOfAtMostFiveUnitsEachWay) {
    std::vector<FoodAI*> figures;
    for (int i = 0; i < 200; ++i) {
        figures.push_back(&addFigure(Vec3{static_cast<float>(i), 0.5f, 3.0f}));
    }
    engine.frame(1.0f / 60.0f);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const FoodAI& ai = *figures[i];
        EXPECT_EQ(ai.d, 1);
        EXPECT_GE(ai.biasX, -5.0f);
        EXPECT_LE(ai.biasX, 5.0f);
        EXPECT_GE(ai.biasZ, -5.0f);
        EXPECT_LE(ai.biasZ, 5.0f);
        EXPECT_EQ(ai.pos, (Vec3{static_cast<float>(i) + ai.biasX, 0.5f, 3.0f + ai.biasZ}));
        EXPECT_EQ(ai.RandomPoint, (Vec3{ai.biasX, 0.0f, ai.biasZ}));
    }
}

TEST_F(Wandering, ALegLastsAHundredStepsThenStartsAfreshFromWhereTheFigureStands) {
    FoodAI& ai = addFigure(Vec3{0.0f});
    engine.frame(1.0f / 60.0f);
    const Vec3 firstLeg = ai.pos;
    for (int i = 0; i < 99; ++i) {
        engine.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(ai.d, 100);
    EXPECT_EQ(ai.pos, firstLeg);
    ai.transform().setPosition(Vec3{10.0f, 0.0f, 10.0f});
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(ai.d, 1);
    EXPECT_EQ(ai.pos, (Vec3{10.0f + ai.biasX, 0.0f, 10.0f + ai.biasZ}));
}

// A rate of 1 makes the countdown 1 s; 2 and up make it 0, a step on every frame tick.
struct RateCase {
    int timesPerSecond;
    int stepsIn9Frames;
};
class StepRate : public Wandering, public ::testing::WithParamInterface<RateCase> {};

TEST_P(StepRate, StepsRunOncePerCountdown) {
    FoodAI& ai = addFigure(Vec3{0.0f}, GetParam().timesPerSecond);
    for (int i = 0; i < 9; ++i) {
        engine.frame(0.25f); // steps on frames 1, 5 and 9 with a countdown of 1 s
    }
    EXPECT_EQ(ai.d, GetParam().stepsIn9Frames);
}

INSTANTIATE_TEST_SUITE_P(Rates, StepRate,
                         ::testing::Values(RateCase{1, 3}, RateCase{2, 9}, RateCase{128, 9}));

TEST_F(Wandering, APushAlongTheLegOnlyWhileBothRoundedCoordinatesDiffer) {
    FoodAI& ai = addFigure(Vec3{0.0f});
    auto& body = *ai.object().get<Rigidbody>();
    engine.frame(1.0f / 60.0f);
    if (roundHalfEven(0.0) != roundHalfEven(ai.pos.x + ai.biasX) &&
        roundHalfEven(0.0) != roundHalfEven(ai.pos.z + ai.biasZ)) {
        EXPECT_NEAR(glm::length(body.velocity()), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(body.velocity(), unit(Vec3{ai.biasX, 0.0f, ai.biasZ})), 1.0f, 1e-5f);
    }

    // Standing where the rounded x of the point two steps out already matches: no push, no
    // turn, but the step still counts.
    body.setVelocity(Vec3{0.0f});
    const Quat heading = fromEulerDegrees(Vec3{0.0f, 17.0f, 0.0f});
    ai.transform().setPositionAndRotation(Vec3{ai.pos.x + ai.biasX, 0.0f, ai.pos.z + 100.0f},
                                          heading);
    const int steps = ai.d;
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(ai.d, steps + 1);
    EXPECT_EQ(body.velocity(), Vec3{0.0f});
    EXPECT_EQ(ai.transform().rotation(), heading);
}

TEST_F(Wandering, TheTurnFollowsHowFarThePointHasBeenPassedAlongX) {
    FoodAI& ai = addFigure(Vec3{0.0f});
    engine.frame(1.0f / 60.0f);
    ai.biasX = 4.0f;
    ai.biasZ = 4.0f;
    ai.pos = Vec3{4.0f, 0.0f, 4.0f};
    const Quat facing = lookRotation(Vec3{4.0f, 0.0f, 4.0f});
    const Quat away = fromEulerDegrees(Vec3{0.0f, 180.0f, 0.0f});

    // At the leg's start t is -2: the heading stays.
    ai.transform().setPositionAndRotation(Vec3{0.0f, 0.0f, 0.0f}, away);
    engine.frame(1.0f / 60.0f);
    EXPECT_NEAR(std::abs(glm::dot(ai.transform().rotation(), away)), 1.0f, 1e-5f);

    // Half a step beyond the point (t = 1): fully turned along the leg.
    ai.transform().setPositionAndRotation(Vec3{6.0f, 0.0f, 5.0f}, away);
    engine.frame(1.0f / 60.0f);
    EXPECT_NEAR(std::abs(glm::dot(ai.transform().rotation(), facing)), 1.0f, 1e-5f);
}

TEST(DriftingPoint, StaysWithinTwentyUnitsOfWhereItsPointWasDrawnAndKeepsItsHeight) {
    Engine engine;
    SceneObject& marker = engine.createObject("Marker");
    marker.transform().setPosition(Vec3{5.0f, 1.5f, -2.0f});
    auto& drift = marker.add<EmptyScript>();
    engine.frame(1.0f / 60.0f);

    Vec3 anchor = Vec3{5.0f, 1.5f, -2.0f};
    Vec3 point = drift.RandomPoint;
    double drawnAt = 0.0;
    int draws = 1;
    for (int i = 0; i < 60 * 60; ++i) {
        const Vec3 before = marker.transform().position();
        const Vec3 target = point;
        engine.frame(1.0f / 60.0f);
        // It glides a twelfth of the way, so it never overshoots its point.
        EXPECT_LE(distance(marker.transform().position(), target),
                  distance(before, target) + 1e-4f);
        if (drift.RandomPoint != point) {
            // A new point, drawn after this frame's move, relative to where it stood then.
            const double since = engine.time().time - drawnAt;
            EXPECT_GE(since, 2.0 - 1e-3);
            EXPECT_LE(since, 6.0 + 1.0 / 30.0);
            drawnAt = engine.time().time;
            anchor = marker.transform().position();
            point = drift.RandomPoint;
            ++draws;
        }
        EXPECT_LE(std::abs(point.x - anchor.x), 20.0f);
        EXPECT_LE(std::abs(point.z - anchor.z), 20.0f);
        EXPECT_EQ(marker.transform().position().y, 1.5f);
    }
    EXPECT_GE(draws, 10);
    EXPECT_EQ(drift.runningRoutines("SetRandomPoint"), 1);
}

// The player's crowd root, its controller dormant, and a food figure to turn into a minion.
class MakingAMinion : public ::testing::Test {
  protected:
    MakingAMinion() {
        engine.templates().add("SkeletonMinion", [](Engine& e) -> SceneObject& {
            return e.createObject("SkeletonMinion");
        });
        crowd = &engine.createObject("Player");
        crowd->setTag("GameController");
        controller = &crowd->add<GameController>();
        controller->setEnabled(false);
        reach = &crowd->add<SphereCollider>();
        figure = &engine.createObject("Human");
        figure->transform().setPositionAndRotation(Vec3{2.0f, 0.0f, 3.0f},
                                                   fromEulerDegrees(Vec3{0.0f, 45.0f, 0.0f}));
        food = &figure->add<Food>();
        engine.frame(1.0f / 60.0f);
    }
    Engine engine;
    SceneObject* crowd = nullptr;
    GameController* controller = nullptr;
    Collider* reach = nullptr;
    SceneObject* figure = nullptr;
    Food* food = nullptr;
};

TEST_F(MakingAMinion, AddsExactlyOneToMassAndASkeletonUnderTheCrowd) {
    controller->mass = 50;
    const Ref<SceneObject> eaten = figure->ref();
    food->MakeMob(*reach);
    EXPECT_EQ(controller->mass, 51); // no clamp here: the crowd clamps on its own tick
    EXPECT_EQ(controller->foodgankcount, 0);
    ASSERT_EQ(controller->minions.size(), 1u);
    SceneObject* skeleton = controller->minions[0].get();
    EXPECT_EQ(skeleton->name(), "SkeletonMinion");
    EXPECT_EQ(skeleton->parent(), crowd);
    EXPECT_EQ(skeleton->transform().position(), (Vec3{2.0f, 0.0f, 3.0f}));
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(eaten);
}

TEST_F(MakingAMinion, IgnoresAnythingButThePlayersCrowdRoot) {
    crowd->setTag("Player");
    food->MakeMob(*reach);
    // An AI crowd's root carries the tag but not the player's controller.
    SceneObject& ai = engine.createObject("AI");
    ai.setTag("GameController");
    auto& aiReach = ai.add<SphereCollider>();
    food->MakeMob(aiReach);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(controller->mass, 1);
    EXPECT_TRUE(controller->minions.empty());
    EXPECT_FALSE(figure->destroyPending());
}

} // namespace
} // namespace throng::testing
