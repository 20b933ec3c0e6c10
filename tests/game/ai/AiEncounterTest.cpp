#include "crowd/GameController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "tests/game/ai/AiFixture.hpp"

#include <string>

namespace throng::testing {
namespace {

enum class Other { Player, Enemy };
enum class Chain { None, Gain, Loss };

struct EncounterCase {
    const char* name;
    int ownMass;
    int ownCount;
    Other other;
    int otherMass;
    int otherCount;
    bool growthPower = false;
    bool otherDying = false;
    Chain expected = Chain::None;
};

class AiEncounterTable : public AiFixture, public ::testing::WithParamInterface<EncounterCase> {};

// The AI's own side of a contact, decided by its handler alone: the rival's handler decides
// the rival's side (both may gain at once).
TEST_P(AiEncounterTable, EnterStartsTheChainOfTheOwnSide) {
    const EncounterCase& c = GetParam();
    AIController& own = spawnAi(Vec3{-20.0f, 0.0f, 0.0f});
    Collider* touch = nullptr;
    if (c.other == Other::Enemy) {
        AIController& rival = spawnAi(Vec3{20.0f, 0.0f, 0.0f});
        frame();
        rival.mass = c.otherMass;
        giveMinions(rival, c.otherCount);
        rival.deadb = c.otherDying;
        touch = &touchOf(rival);
    } else {
        GameController& human = spawnPlayer(Vec3{20.0f, 0.0f, 0.0f}, c.otherMass, c.otherCount);
        frame();
        human.powers[1] = c.growthPower;
        human.deadb = c.otherDying;
        touch = &touchOf(human);
    }
    own.mass = c.ownMass;
    giveMinions(own, c.ownCount);

    own.onTriggerEnter(*touch);
    // A second enter of a running chain starts no second copy.
    own.onTriggerEnter(*touch);

    EXPECT_EQ(own.runningRoutines("IncreaseMass"), c.expected == Chain::Gain ? 1 : 0);
    EXPECT_EQ(own.runningRoutines("ReduceMass"), c.expected == Chain::Loss ? 1 : 0);
    EXPECT_EQ(own.IncreaseMassStarted, c.expected == Chain::Gain);
    EXPECT_EQ(own.ReduceMassStarted, c.expected == Chain::Loss);
    // The first pass of a chain acts at once.
    const int gained = c.expected == Chain::Gain ? 1 : c.expected == Chain::Loss ? -1 : 0;
    EXPECT_EQ(static_cast<int>(own.minions.size()), c.ownCount + gained);
    EXPECT_EQ(own.mass, c.ownMass - (c.expected == Chain::Loss ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, AiEncounterTable,
    ::testing::Values(
        // Crowd A (mass 5, 10 minions) and crowd B (mass 7, 8 minions): each gains.
        EncounterCase{"LighterButLargerGains", 5, 10, Other::Enemy, 7, 8, false, false,
                      Chain::Gain},
        EncounterCase{"HeavierButSmallerGains", 7, 8, Other::Enemy, 5, 10, false, false,
                      Chain::Gain},
        EncounterCase{"BeatenOnBothLoses", 3, 2, Other::Enemy, 7, 8, false, false, Chain::Loss},
        EncounterCase{"EqualMinionsIsNotBeaten", 3, 8, Other::Enemy, 7, 8, false, false,
                      Chain::Gain},
        EncounterCase{"EqualMassStartsNothing", 5, 2, Other::Enemy, 5, 9, false, false,
                      Chain::None},
        EncounterCase{"DyingRivalIsIgnored", 3, 2, Other::Enemy, 7, 8, false, true, Chain::None},
        EncounterCase{"StrongerPlayerDrains", 3, 2, Other::Player, 7, 8, false, false, Chain::Loss},
        EncounterCase{"LargerThanPlayerGains", 3, 9, Other::Player, 7, 8, false, false,
                      Chain::Gain},
        EncounterCase{"HeavierThanPlayerGains", 9, 1, Other::Player, 3, 8, false, false,
                      Chain::Gain},
        EncounterCase{"EqualMassWithPlayerStartsNothing", 4, 9, Other::Player, 4, 1, false, false,
                      Chain::None},
        EncounterCase{"GrowthPowerAlwaysDrains", 9, 20, Other::Player, 3, 2, true, false,
                      Chain::Loss},
        EncounterCase{"DyingPlayerDrainsNothing", 3, 2, Other::Player, 7, 8, false, true,
                      Chain::None},
        EncounterCase{"DyingPlayerGivesNothing", 7, 8, Other::Player, 3, 2, false, true,
                      Chain::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiEncounterTable, LeavingAnyCrowdEndsBothChains) {
    AIController& own = spawnAi(Vec3{0.0f});
    AIController& stronger = spawnAi(Vec3{20.0f, 0.0f, 0.0f});
    AIController& weaker = spawnAi(Vec3{-20.0f, 0.0f, 0.0f});
    GameController& human = spawnPlayer(Vec3{0.0f, 0.0f, 20.0f}, 4, 4);
    SceneObject& snack = addFood(Vec3{0.0f, 0.0f, -20.0f});
    frame();
    own.mass = 4;
    giveMinions(own, 4);
    stronger.mass = 9;
    giveMinions(stronger, 9);
    weaker.mass = 2;

    own.onTriggerEnter(touchOf(stronger));
    own.onTriggerEnter(touchOf(weaker));
    ASSERT_EQ(own.runningRoutines("ReduceMass"), 1);
    ASSERT_EQ(own.runningRoutines("IncreaseMass"), 1);

    own.onTriggerExit(colliderOf(snack));
    EXPECT_EQ(own.runningRoutines("ReduceMass"), 1) << "food leaving is no crowd leaving";

    own.onTriggerExit(touchOf(human));
    EXPECT_EQ(own.runningRoutines("ReduceMass"), 0);
    EXPECT_EQ(own.runningRoutines("IncreaseMass"), 0);
    EXPECT_FALSE(own.ReduceMassStarted || own.IncreaseMassStarted);
    EXPECT_FALSE(own.reducemassb || own.increasemassb);
}

// A crowd that is ganked switches its collider off, so no exit ever comes; its rival's chain
// ends all the same, on either side of the contact, and also when the third crowd is the
// player's or an AI crowd.
TEST_F(AiEncounterTable, AChainEndsWhenTheOtherCrowdIsGankedByAThirdOne) {
    for (const bool gaining : {true, false}) {
        SCOPED_TRACE(gaining ? "gaining" : "losing");
        AIController& own = spawnAi(Vec3{0.0f});
        AIController& other = spawnAi(Vec3{20.0f, 0.0f, 0.0f});
        AIController& third = spawnAi(Vec3{-20.0f, 0.0f, 0.0f});
        frame();
        own.mass = 5;
        giveMinions(own, 6);
        other.mass = gaining ? 2 : 9;
        giveMinions(other, gaining ? 3 : 30);
        own.onTriggerEnter(touchOf(other));
        ASSERT_EQ(own.runningRoutines(gaining ? "IncreaseMass" : "ReduceMass"), 1);
        const std::size_t before = own.minions.size();

        // The third crowd strips the other of its minions and ganks it, through its own rules.
        third.mass = 12;
        giveMinions(third, 40);
        for (const Ref<SceneObject>& m : other.minions) {
            engine->destroy(m.get());
        }
        other.minions.clear();
        third.onTriggerStay(touchOf(other));
        ASSERT_TRUE(other.deadb);

        run(1.0f);
        EXPECT_EQ(own.runningRoutines("IncreaseMass"), 0);
        EXPECT_EQ(own.runningRoutines("ReduceMass"), 0);
        EXPECT_FALSE(own.IncreaseMassStarted || own.ReduceMassStarted);
        EXPECT_FALSE(own.increasemassb || own.reducemassb);
        EXPECT_LE(own.minions.size(), before + 1);
        EXPECT_GE(own.minions.size() + 1, before);
        for (AIController* crowd : {&own, &other, &third}) {
            engine->destroy(crowd->object());
        }
        frame();
    }
}

TEST_F(AiEncounterTable, ChainsRunAtTheirOwnPace) {
    AIController& winner = spawnAi(Vec3{-20.0f, 0.0f, 0.0f});
    AIController& loser = spawnAi(Vec3{20.0f, 0.0f, 0.0f});
    frame();
    winner.mass = 6;
    giveMinions(winner, 3);
    loser.mass = 8;
    giveMinions(loser, 2);

    winner.onTriggerEnter(touchOf(loser));
    // Lighter on mass, the loser is still ahead: make it lose on both counts.
    loser.mass = 4;
    loser.onTriggerEnter(touchOf(winner));
    run(0.9f);

    // Gains at 0, 0.25, 0.5 and 0.75 s; losses every 0.1 s, past the last minion.
    EXPECT_EQ(winner.minions.size(), 3u + 4u);
    EXPECT_TRUE(loser.minions.empty());
    EXPECT_EQ(loser.object().child(1)->childCount(), 0u);
    // The mass level keeps falling with no minion left; the next frame tick holds it at 1.
    EXPECT_LE(loser.mass, 1);
    loser.onTriggerExit(touchOf(winner));
    frame();
    EXPECT_EQ(loser.mass, 1);
}

TEST_F(AiEncounterTable, GainingStopsWithNoRivalLeft) {
    AIController& own = spawnAi(Vec3{0.0f});
    GameController& human = spawnPlayer(Vec3{20.0f, 0.0f, 0.0f}, 1, 0);
    frame();
    own.mass = 3;
    own.onTriggerEnter(touchOf(human));
    ASSERT_EQ(own.minions.size(), 1u);

    human.object().setTag("Untagged");
    run(0.6f);

    EXPECT_EQ(own.minions.size(), 1u);
    EXPECT_EQ(own.runningRoutines("IncreaseMass"), 0);
    EXPECT_TRUE(own.IncreaseMassStarted) << "the flag stays set when the chain ends on its own";
}

TEST_F(AiEncounterTable, EatingTurnsFoodIntoATintedMinion) {
    AIController& own = spawnAi(Vec3{0.0f});
    SceneObject& snack = addFood(Vec3{20.0f, 0.0f, 3.0f});
    frame();
    const int massBefore = own.mass;

    own.onTriggerEnter(colliderOf(snack));

    ASSERT_EQ(own.minions.size(), 1u);
    SceneObject& minion = *own.minions[0];
    EXPECT_EQ(minion.parent(), own.object().child(1));
    EXPECT_NEAR(distance(minion.transform().position(), Vec3{20.0f, 0.0f, 3.0f}), 0.0f, 1e-5f);
    SceneObject* ring = minion.child(0);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->name(), "MiniCircle");
    EXPECT_EQ(ring->get<SpriteRenderer>()->color, own.RandomCircleColor);
    EXPECT_TRUE(snack.destroyPending());
    EXPECT_EQ(own.mass, massBefore) << "eating adds minions, not mass";
    EXPECT_NE(engine->find("SpawnEffect"), nullptr);
}

// Two crowds that touch in the arena, each ahead on one count: both grow while they touch.
TEST_F(AiEncounterTable, TouchingCrowdsBothGainThroughPhysics) {
    AIController& a = spawnAi(Vec3{0.0f});
    AIController& b = spawnAi(Vec3{1.0f, 0.0f, 0.0f});
    a.mass = 5;
    b.mass = 7;
    giveMinions(a, 10);
    giveMinions(b, 8);
    run(1.0f);

    EXPECT_GE(a.minions.size(), 10u + 3u);
    EXPECT_GE(b.minions.size(), 8u + 3u);
    EXPECT_EQ(a.runningRoutines("ReduceMass") + b.runningRoutines("ReduceMass"), 0);
}

} // namespace
} // namespace throng::testing
