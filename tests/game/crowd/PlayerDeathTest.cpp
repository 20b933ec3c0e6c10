/*
 * Ends the player's life by calling KillSelf directly and checks what stays behind: result texts,
 * panels, saved coins and wins, and the leaderboard. LifeEnd spawns the crowd and keeps handles to
 * it, and die() fixes the offer roll. The order matters: expectedReward() reads the living crowd's
 * counts and the clock, so it has to run before die(), and panel refs are copied before the frame
 * that removes the crowd.
 */
#include "engine/core/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/DeathStats.hpp"
#include "hud/Mass.hpp"
#include "hud/PlayerList.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

constexpr int kCoinsLine = 0;
constexpr int kWinsLine = 11;

// A seed whose first whole number from 1 below 100 is `roll`: the end of a life draws its
// offer roll from the generator as it stands.
std::uint32_t seedForRoll(int roll) {
    // The loop ends only on a hit, so roll must lie in 1 to 99; the upper bound of 100 is itself
    // never drawn. A new generator per seed makes the compared number its first draw.
    for (std::uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.range(1, 100) == roll) {
            return seed;
        }
    }
}

class LifeEnd : public CrowdFixture {
  protected:
    void SetUp() override {
        spawnPlayer();
        frame();
        // root turns false once the crowd is destroyed, which is how the tests see its end. The
        // camera and the stats panel under it survive, so those two handles stay usable.
        root = crowdRoot->ref();
        camera = crowd->cam;
        stats = crowd->DeathStats->get<DeathStats>();
    }
    // The coins the life earns from its counts, with the draw KillSelf makes after reseeding
    // from the clock (which stands still within the call).
    int expectedReward() const {
        Random probe(engine->clock().seedFromNow());
        // The draw's upper bound is exclusive, so 5 gains and 2 ganks pay 5 + 14 plus 0 to 9, that
        // is 19 to 28 coins.
        return crowd->foodgankcount + 7 * crowd->gankcount + probe.range(0, 10);
    }
    void die(const std::string& mobname, bool victory, int roll = 80) {
        // Reseeding comes right before KillSelf, so that no other draw uses up the roll. The
        // default of 80 lies above the offer's limit (39 brings it, 40 does not), which keeps the
        // offer out of tests that do not ask for it.
        engine->random().reseed(seedForRoll(roll));
        crowd->deadb = true;
        crowd->KillSelf(mobname, victory);
    }
    bool shown(const Ref<SceneObject>& panel) const { return panel && panel->activeSelf(); }
    bool onBoard() const {
        return std::any_of(board->Players.begin(), board->Players.end(),
                           [&](const Ref<SceneObject>& p) { return p == root; });
    }

    Ref<SceneObject> root;
    Ref<Camera> camera;
    DeathStats* stats = nullptr;
};

TEST_F(LifeEnd, VictoryShowsTheTitleAndCountsAWin) {
    SaveLoad::Save(kWinsLine, "2");
    SaveLoad::Save(kCoinsLine, "25");
    // The refs are copied now because crowd goes away with its root in the frame() below, and its
    // members cannot be read after that.
    Ref<SceneObject> killedBy = crowd->KilledBy;
    Ref<SceneObject> game = crowd->GameBG;
    Ref<SceneObject> results = crowd->DeathBG;
    Ref<SceneObject> offer = crowd->SecondChanceUI;
    // The last crowd standing, and a roll that would bring the offer after a defeat.
    std::erase_if(board->Players, [&](const Ref<SceneObject>& e) { return e != root; });
    const int reward = expectedReward();
    die("nothing", true, 5);
    // Asked before frame(), while root still names an object for onBoard() to compare with.
    EXPECT_FALSE(onBoard());
    frame();

    EXPECT_FALSE(root);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->object().parent(), nullptr);
    Text& title = *stats->victory_text;
    EXPECT_EQ(title.text, "VICTORY");
    EXPECT_EQ(title.color, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(title.autoSizeMax, 90.0f);
    EXPECT_EQ(SaveLoad::LoadInt(kWinsLine), 3);
    EXPECT_FALSE(shown(killedBy));
    EXPECT_FALSE(shown(game));
    EXPECT_TRUE(shown(results));
    EXPECT_FALSE(shown(offer)) << "a victory is never offered a second chance";
    EXPECT_FALSE(manager->secondchance_was);
    EXPECT_EQ(stats->ranks_text->text, "1");
    EXPECT_EQ(stats->reward_text->text, "+" + std::to_string(reward));
    EXPECT_EQ(SaveLoad::LoadInt(kCoinsLine), 25 + reward);
}

struct Killer {
    const char* name;
    std::string mobname;
    bool lineShown;
    std::string line;
};

class KillerLine : public LifeEnd, public ::testing::WithParamInterface<Killer> {};

TEST_P(KillerLine, NamesTheSkinBeforeTheUnderscore) {
    const Killer& k = GetParam();
    Ref<SceneObject> killedBy = crowd->KilledBy;
    // Texts that must not change are compared with the scene's own, read before the death.
    const std::string sceneLine = killedBy->get<Text>()->text;
    const std::string sceneTitle = stats->victory_text->text;
    die(k.mobname, false);

    EXPECT_EQ(shown(killedBy), k.lineShown);
    EXPECT_EQ(killedBy->get<Text>()->text, k.lineShown ? k.line : sceneLine);
    EXPECT_EQ(stats->victory_text->text, sceneTitle) << "a defeat keeps the scene's title";
    EXPECT_EQ(SaveLoad::LoadInt(kWinsLine), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, KillerLine,
    ::testing::Values(Killer{"LeaderName", "Ninja_Leader", true, "Killed by NINJA"},
                      Killer{"FirstUnderscoreOnly", "big_Bad_Leader", true, "Killed by BIG"},
                      Killer{"NoUnderscoreShowsWhole", "Pirate", true, "Killed by PIRATE"},
                      Killer{"ClockRanOut", "nothing", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The values from timeLeft to online set up a defeat, and offered is the expected outcome. An
// offer needs time on the clock, a roll below 40, a connection and no earlier revive; each refused
// row breaks just one of these.
struct Screen {
    const char* name;
    float timeLeft;
    int roll;
    bool alreadyRevived;
    bool online;
    bool offered;
};

class DefeatScreen : public LifeEnd, public ::testing::WithParamInterface<Screen> {};

TEST_P(DefeatScreen, OffersOneReviveWhileTheClockRunsElseShowsTheResults) {
    const Screen& s = GetParam();
    manager->timeLeft = s.timeLeft;
    manager->secondchance_was = s.alreadyRevived;
    engine->device().setInternetReachable(s.online);
    Ref<SceneObject> game = crowd->GameBG;
    Ref<SceneObject> results = crowd->DeathBG;
    Ref<SceneObject> offer = crowd->SecondChanceUI;
    die(s.timeLeft > 0.0f ? "Ninja_Leader" : "nothing", false, s.roll);

    EXPECT_EQ(shown(offer), s.offered);
    EXPECT_EQ(shown(game), s.offered) << "the offer sits in the in-game panel";
    EXPECT_EQ(shown(results), !s.offered);
    // Showing the offer is enough to set the flag, so a second defeat in the match gets none.
    EXPECT_EQ(manager->secondchance_was, s.alreadyRevived || s.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, DefeatScreen,
    ::testing::Values(Screen{"LowRollOnline", 30.0f, 1, false, true, true},
                      Screen{"RollOf39", 30.0f, 39, false, true, true},
                      Screen{"RollOf40", 30.0f, 40, false, true, false},
                      Screen{"HighRoll", 30.0f, 99, false, true, false},
                      Screen{"SecondDefeatOfTheMatch", 30.0f, 10, true, true, false},
                      Screen{"OfflineKeepsNoOffer", 30.0f, 10, false, false, false},
                      Screen{"ClockRanOut", 0.0f, 10, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Life {
    const char* name;
    float secondsLived;
    int gains;
    int ganks;
};

class LifeReward : public LifeEnd, public ::testing::WithParamInterface<Life> {};

TEST_P(LifeReward, PaysTheGainsSevenPerGankAndADrawBelowTen) {
    const Life& l = GetParam();
    // The time runs before the counts are set, so nothing gained meanwhile can falsify them, and
    // the reward's seed is taken at a different clock time in each empty life.
    run(l.secondsLived);
    crowd->foodgankcount = l.gains;
    crowd->gankcount = l.ganks;
    SaveLoad::Save(kCoinsLine, "40");
    const int reward = expectedReward();
    die("nothing", false);

    // Taking the fixed part off again leaves the bare draw, so the limits 0 and 9 also check
    // expectedReward() itself.
    const int draw = reward - l.gains - 7 * l.ganks;
    EXPECT_GE(draw, 0);
    EXPECT_LE(draw, 9);
    EXPECT_EQ(stats->reward_text->text, "+" + std::to_string(reward));
    EXPECT_EQ(stats->ganks_text->text, std::to_string(l.ganks));
    EXPECT_EQ(SaveLoad::LoadInt(kCoinsLine), 40 + reward);
}

INSTANTIATE_TEST_SUITE_P(Lives, LifeReward,
                         ::testing::Values(Life{"EmptyAtOnce", 0.0f, 0, 0},
                                           Life{"EmptyLater", 0.7f, 0, 0},
                                           Life{"EmptyMuchLater", 3.3f, 0, 0},
                                           Life{"GainsAndGanks", 1.0f, 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Standing {
    const char* name;
    int ownMinions;
    int rivalMinions;
    const char* place;
};

class FinalPlace : public LifeEnd, public ::testing::WithParamInterface<Standing> {};

// The place is the leaderboard's before the crowd leaves it: the largest crowd dies first.
TEST_P(FinalPlace, IsReadBeforeTheCrowdLeavesTheBoard) {
    const Standing& s = GetParam();
    giveMinions(*crowd, s.ownMinions);
    // Mass::mass on a crowd's root holds its minion count, not its level. 6 against 2 gives place
    // 1, 1 against 4 gives place 2. The short run lets the board take the numbers in before the
    // death.
    engine->find("Rival")->get<Mass>()->mass = s.rivalMinions;
    run(0.1f);
    ASSERT_EQ(board->Players.size(), 2u);
    die("Ninja_Leader", false);

    EXPECT_EQ(stats->ranks_text->text, s.place);
    EXPECT_FALSE(onBoard());
    EXPECT_EQ(board->Players.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Boards, FinalPlace,
                         ::testing::Values(Standing{"Largest", 6, 2, "1"},
                                           Standing{"Smaller", 1, 4, "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace throng::testing
