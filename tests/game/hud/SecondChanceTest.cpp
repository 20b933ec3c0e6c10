/*
 * Drives the second-chance offer to each of its ends: a revive for coins, a revive for a watched
 * video, or the results panel when time runs out or the video is closed. Each test adds its spawn
 * points first, then calls offer(), which builds the panels and runs the first frame. From there
 * it presses a button or sets the ad flags, advances the engine, and reads the outcome from the
 * saved coins, the active panels and the revived player.
 */
#include "hud/SecondChance.hpp"

#include "arena/StartOfLevel.hpp"
#include "hud/PlayerList.hpp"
#include "tests/game/hud/EndOfMatchFixture.hpp"

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

// The offer inside an in-game panel, beside a results panel, in an arena with spawn points;
// "PlayerPrefab/Player" is a plain crowd root.
class SecondChanceTest : public EndOfMatchTest {
  protected:
    void SetUp() override {
        EndOfMatchTest::SetUp();
        engine().templates().add("PlayerPrefab/Player", [](Engine& e) -> SceneObject& {
            return e.createObject("RevivedPlayer");
        });
        engine().createObject("TopManager").add<PlayerList>();
        spawns_ = &engine().createObject("MobSpawns").add<StartOfLevel>();
    }

    void addSpawnPoints(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& point = engine().createObject("Spawn" + std::to_string(i));
            // Points stand at x = 10, 20 and so on, so the revived player's x tells which one was
            // used.
            point.transform().setPosition(Vec3{10.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
            spawns_->spawns.push_back(point.ref());
        }
    }

    // The balance is saved and every reference wired before the single frame at the end, so the
    // component's first update sees them all. Callers check the chosen button group and the
    // removed leaderboard straight after this returns.
    SecondChance& offer(int coins) {
        SaveLoad::Save(SaveLine::Coins, std::to_string(coins));
        SceneObject& game = engine().createObject("GameBG", &hud());
        game.add<UiRect>();
        SceneObject& slots = engine().createObject("SlotPanel", &game);
        SceneObject& panel = engine().createObject("SecondChanceUI", &game);
        auto& chance = panel.add<SecondChance>();
        chance.GameBG = game.ref();
        chance.Slots = slots.ref();
        chance.WatchOnlyGroup = engine().createObject("WatchOnlyGroup", &panel).ref();
        chance.WatchBuyGroup = addHidden(panel, "WatchBuyGroup").ref();
        chance.TimeCircle = refTo(&engine().createObject("TimeCircle", &panel).add<Image>());
        chance.DeathBG = addResults(false, 0).object().ref();
        frames(1);
        return chance;
    }

    // Finds the object by the name the template gives it; null means that no revive has happened.
    SceneObject* revived() { return engine().find("RevivedPlayer"); }

  private:
    StartOfLevel* spawns_ = nullptr;
};

TEST_F(SecondChanceTest, TheBuyButtonNeedsMoreThanFiftyCoins) {
    addSpawnPoints(1);
    // 50 and 51 sit on either side of the limit: exactly 50 coins is not enough for the buy group.
    for (auto [coins, buy] : {std::pair{50, false}, {51, true}}) {
        SecondChance& chance = offer(coins);
        EXPECT_EQ(chance.WatchBuyGroup->activeSelf(), buy) << coins;
        EXPECT_EQ(chance.WatchOnlyGroup->activeSelf(), !buy) << coins;
        // Slots and offer are children of GameBG, so destroying it takes them along, and the frame
        // lets that settle before the next offer reuses the same object names.
        engine().destroy(chance.GameBG.get());
        frames(1);
    }
    SecondChance& chance = offer(51);
    chance.ReviveForCoin();
    // The revive costs 50: 51 - 50 leaves 1.
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 1);
    EXPECT_NE(revived(), nullptr);
}

TEST_F(SecondChanceTest, LeftAloneTheResultsComeTwoSecondsAfterTheOffer) {
    addSpawnPoints(1);
    SecondChance& chance = offer(0);
    EXPECT_EQ(engine().find("SlotPanel"), nullptr) << "the old leaderboard goes";
    // 1.9 seconds falls short of the limit, and the further 0.15 below makes 2.05, just past it.
    runSeconds(engine(), 1.9f);
    EXPECT_TRUE(chance.GameBG->activeSelf());
    runSeconds(engine(), 0.15f);
    EXPECT_FALSE(chance.GameBG->activeSelf());
    EXPECT_TRUE(chance.DeathBG->activeSelf());
}

TEST_F(SecondChanceTest, WatchingAtHalfLeavesFiveSeconds) {
    addSpawnPoints(1);
    sdk().timing.fill = 0.0f; // the video never comes
    SecondChance& chance = offer(0);
    // One second of the two empties half the circle. The press slows a full drain to 10 seconds,
    // so the remaining half lasts 5: the offer still stands after 4.9 seconds and is gone after
    // 5.1.
    runSeconds(engine(), 1.0f);
    SceneObject& ring = engine().createObject("Circle", &hud());
    loading().Circle = refTo(&ring.add<Image>());
    chance.ReviveForWatch();
    EXPECT_EQ(chance.drainSeconds(), 10.0f);
    runSeconds(engine(), 4.9f);
    EXPECT_TRUE(chance.GameBG->activeSelf());
    runSeconds(engine(), 0.2f);
    EXPECT_FALSE(chance.GameBG->activeSelf());
    // The press is withdrawn with the offer: no video plays for a screen that is gone.
    EXPECT_EQ(ads().pressesWaiting(), 0);
    EXPECT_TRUE(loading().noVideoShown()) << "the circle ended without a video and says so";
}

TEST_F(SecondChanceTest, TwoSpawnPointsAlwaysReviveOnTheFirst) {
    addSpawnPoints(2);
    SecondChance& chance = offer(0);
    chance.ReviveForWatch();
    watchVideo();
    frames(1);
    SceneObject* player = revived();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->transform().position().x, 10.0f);
    EXPECT_EQ(engine().find("Camera"), nullptr) << "the old camera and HUD went";
}

TEST_F(SecondChanceTest, CompletionAndCloseInOneTickStillRevive) {
    addSpawnPoints(1);
    SecondChance& chance = offer(0);
    chance.ReviveForWatch();
    // Both flags are raised before the same frame, so the order in which they are handled decides
    // the outcome. A close on its own leads to the results, hence completion has to win. Both must
    // also be lowered afterwards, or a later frame could act on them again.
    ads().rewardcompleted = true;
    ads().rewardclosed = true;
    frames(1);
    EXPECT_NE(revived(), nullptr);
    EXPECT_FALSE(ads().rewardcompleted);
    EXPECT_FALSE(ads().rewardclosed);
}

TEST_F(SecondChanceTest, AReviveBoughtWhileTheVideoLoadsWithdrawsThePress) {
    addSpawnPoints(1);
    // Still loading when the player buys.
    sdk().timing.minLoadSeconds = sdk().timing.maxLoadSeconds = 1.0f;
    SecondChance& chance = offer(51);
    chance.ReviveForWatch();
    frames(2);
    // Guards the premise: the purchase below has to land while the video is still loading, not
    // while it plays.
    ASSERT_FALSE(video().isShowing());
    chance.ReviveForCoin();
    EXPECT_NE(revived(), nullptr);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 1);
    EXPECT_EQ(ads().pressesWaiting(), 0);

    // Taken after the purchase, so that the last check sees only what the waiting frames add.
    const int adsSeen = SaveLoad::LoadInt(SaveLine::Ads);
    bool played = false;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        // Gathered over every frame, because a video that started and ended within the loop would
        // not show in a single check after it.
        played = played || video().isShowing();
    }
    EXPECT_TRUE(video().isLoaded()) << "the load went on; it waits for the next press";
    EXPECT_FALSE(played) << "no video over the match";
    EXPECT_FALSE(ads().rewardcompleted) << "nothing to pay";
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Ads), adsSeen) << "nothing counted";
}

TEST_F(SecondChanceTest, AClosedVideoShowsTheResults) {
    addSpawnPoints(1);
    SecondChance& chance = offer(0);
    chance.ReviveForWatch();
    // Only the close is flagged, with no completion, so there is no reward to revive on.
    ads().rewardclosed = true;
    frames(1);
    EXPECT_EQ(revived(), nullptr);
    EXPECT_TRUE(chance.DeathBG->activeSelf());
}

} // namespace
} // namespace throng::testing
