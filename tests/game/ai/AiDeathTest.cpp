/*
 * Follows an AI crowd from the touch that kills it to its removal from the scene and the board.
 * Some tests hand a collider straight to the killer's stay handler, others call KillSelf on the
 * victim, and the last leaves the contact to physics. A running "DelayDestroy" routine is the sign
 * of a death in progress. When it has run its course the crowd's object is gone, and the saved
 * gank counter has gone up if the player was the killer.
 */
#include "crowd/AnimControl.hpp"
#include "engine/navigation/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Animation.hpp"
#include "hud/PlayerList.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/ai/AiFixture.hpp"

#include <algorithm>
#include <climits>
#include <string>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

// Index of the save file line that holds the player's gank counter.
constexpr int kPlayerGanksLine = 10;

// Compares identity only and never reads through the pointer, so it may be asked about a crowd
// that has already been destroyed.
bool ranked(const PlayerList& board, const SceneObject* root) {
    return std::any_of(board.Players.begin(), board.Players.end(),
                       [&](const Ref<SceneObject>& p) { return p == root; });
}

// One contact: the state of both crowds before the touch, and whether it should end in a gank.
struct GankCase {
    const char* name;
    int killerMass;
    int killerCount;
    int victimMass;
    int victimCount;
    bool victimDying;
    bool ganks;
};

class AiGank : public AiFixture, public ::testing::WithParamInterface<GankCase> {};

TEST_P(AiGank, OnlyAStrippedWeakerCrowdIsGanked) {
    const GankCase& c = GetParam();
    // The crowds stand 40 units apart, so the only touch is the one handed to the handler below.
    AIController& killer = spawnAi(Vec3{-20.0f, 0.0f, 0.0f});
    AIController& victim = spawnAi(Vec3{20.0f, 0.0f, 0.0f});
    frame();
    killer.mass = c.killerMass;
    giveMinions(killer, c.killerCount);
    victim.mass = c.victimMass;
    giveMinions(victim, c.victimCount);
    victim.deadb = c.victimDying;
    // As if a gain chain ran against it: the gank ends it.
    killer.IncreaseMassStarted = true;
    killer.increasemassb = true;

    killer.onTriggerStay(touchOf(victim));

    // The count is also 0 for a victim already dying, since its flag was set by hand and started
    // no routine. A second gank would show up here as a 1.
    EXPECT_EQ(victim.runningRoutines("DelayDestroy"), c.ganks ? 1 : 0);
    EXPECT_EQ(victim.object().tag(), c.ganks ? "Untagged" : "GameController");
    if (c.ganks) {
        EXPECT_TRUE(victim.deadb);
        EXPECT_FALSE(killer.IncreaseMassStarted || killer.increasemassb);
    }
}

// The first row meets every condition: mass 5 against 3, with 3 minions against none. Each later
// row breaks one: the killer has no minions, the masses are equal, the victim is heavier, it still
// has a minion, or it is already dying.
INSTANTIATE_TEST_SUITE_P(
    Stay, AiGank,
    ::testing::Values(GankCase{"StrippedAndWeaker", 5, 3, 3, 0, false, true},
                      GankCase{"KillerWithoutMinions", 5, 0, 3, 0, false, false},
                      GankCase{"EqualMass", 5, 3, 5, 0, false, false},
                      GankCase{"HeavierVictim", 3, 3, 5, 0, false, false},
                      GankCase{"VictimStillHasMinions", 5, 3, 3, 1, false, false},
                      GankCase{"VictimAlreadyDying", 5, 3, 3, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiGank, DyingSwitchesTheCrowdOff) {
    AIController& victim = spawnAi(Vec3{0.0f}, false);
    frame();
    SceneObject& holder = *victim.object().child(0);
    // KillSelf is called directly here, so the test first sets the flag that a gank would have
    // raised.
    victim.deadb = true;
    victim.KillSelf(false);

    EXPECT_EQ(victim.object().tag(), "Untagged");
    EXPECT_FALSE(holder.get<AnimControl>()->enabled());
    EXPECT_FALSE(holder.get<BoxCollider>()->enabled());
    EXPECT_FALSE(victim.object().get<NavAgent>()->enabled());
    EXPECT_EQ(victim.mainminion->get<Animator>()->state(), "Death");
    // The victim was the only crowd, so once it loses its tag a search for living crowds finds
    // nothing.
    EXPECT_TRUE(engine->findAllWithTag("GameController").empty());
}

struct SaveCase {
    const char* name;
    bool killedByPlayer;
    int added;
};

class AiDeathCount : public AiFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(AiDeathCount, OnlyThePlayersGanksAreCounted) {
    // Starting from 4 and not from nothing tells an added gank, 5, from a counter that was
    // overwritten with 1.
    SaveLoad::Save(kPlayerGanksLine, "4");
    AIController& victim = spawnAi(Vec3{0.0f});
    frame();
    victim.deadb = true;
    victim.KillSelf(GetParam().killedByPlayer);
    // Four seconds outlast the three and a half that a dead crowd stays, so the whole death has
    // run before the counter is read.
    run(4.0f);
    EXPECT_EQ(SaveLoad::LoadInt(kPlayerGanksLine), 4 + GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(Killer, AiDeathCount,
                         ::testing::Values(SaveCase{"ByThePlayer", true, 1},
                                           SaveCase{"ByAnotherCrowd", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiDeathCount, AGankCounterAtTheLargestValueStaysThere) {
    // This is the largest int; adding one to it would overflow, so the counter has to hold still.
    SaveLoad::Save(kPlayerGanksLine, "2147483647");
    AIController& victim = spawnAi(Vec3{0.0f});
    frame();
    victim.deadb = true;
    victim.KillSelf(true);
    run(4.0f);
    EXPECT_EQ(SaveLoad::LoadInt(kPlayerGanksLine), INT_MAX);
}

TEST_F(AiDeathCount, TheDeadCrowdLeavesTheBoardThreeAndAHalfSecondsLater) {
    AIController& victim = spawnAi(Vec3{0.0f});
    AIController& other = spawnAi(Vec3{30.0f, 0.0f, 0.0f});
    frame();
    // After the destruction this pointer is only compared, while the handle below tells whether
    // the object still exists.
    SceneObject* root = &victim.object();
    const Ref<SceneObject> handle = root->ref();
    const Ref<SceneObject> marker = victim.mpt;
    ASSERT_TRUE(ranked(*board, root));
    victim.deadb = true;
    victim.KillSelf(false);

    // The two runs, to 3.4 and then 3.6 seconds, close in on the removal at 3.5 from both sides.
    run(3.4f);
    EXPECT_TRUE(ranked(*board, root));
    EXPECT_TRUE(handle);
    run(0.2f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(ranked(*board, root));
    EXPECT_TRUE(ranked(*board, &other.object()));
    EXPECT_TRUE(marker) << "the marker point stays in the scene";
}

// Two stronger crowds touch one that has nothing left, on the same physics ticks: it dies
// once, and its switched-off collider raises nothing more.
TEST_F(AiDeathCount, EachCrowdIsGankedOnce) {
    AIController& victim = spawnAi(Vec3{0.0f});
    AIController& first = spawnAi(Vec3{1.0f, 0.0f, 0.0f});
    AIController& second = spawnAi(Vec3{-1.0f, 0.0f, 0.0f});
    // Mass 1 and no minions against mass 5 and 3 minions: either neighbour alone meets the
    // conditions for a gank.
    victim.mass = 1;
    first.mass = 5;
    second.mass = 5;
    giveMinions(first, 3);
    giveMinions(second, 3);
    int deaths = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        // Keeps the highest count seen in any frame, so a doubled routine is caught even if one of
        // the two ended before the loop did.
        deaths = std::max(deaths, victim.runningRoutines("DelayDestroy"));
    }
    EXPECT_TRUE(victim.deadb);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(victim.runningRoutines("DelayDestroy"), 1);
    // Both killers are AI crowds, so the player's counter does not move.
    EXPECT_EQ(SaveLoad::LoadInt(kPlayerGanksLine), 0);
}

} // namespace
} // namespace throng::testing
