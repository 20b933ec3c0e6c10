/*
 * Spins the wheel to chosen sectors and checks where it rests, what it pays and what the screen
 * shows. The wheel helper saves a purse, builds and wires a panel and runs one frame; a test then
 * starts the spin and runs past its end. A spin costs 300 coins, but the saved purse changes only
 * when the payout is added, so reading it during the spin gives the old total.
 */
#include "hud/FortuneWheelManager.hpp"
#include "tests/game/hud/EndOfMatchFixture.hpp"

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

class WheelTest : public EndOfMatchTest {
  protected:
    // The purse is saved before the manager exists, and the references are filled in before the
    // first frame, so the manager never runs with either of them missing.
    FortuneWheelManager& wheel(int coins) {
        SaveLoad::Save(SaveLine::Coins, std::to_string(coins));
        SceneObject& panel = engine().createObject("FortuneWheelUI", &hud());
        auto& manager = panel.add<FortuneWheelManager>();
        SceneObject& turn = engine().createObject("TurnButton", &panel);
        manager.TurnButton = refTo(&turn.add<Button>());
        manager.ContinueButton = addHidden(panel, "Continue").ref();
        manager.Circle = engine().createObject("Circle", &panel).ref();
        manager.CoinsDeltaText = refTo(&addText(panel, "Delta", ""));
        manager.CurrentCoinsText = refTo(&addText(panel, "Coins", ""));
        frames(1);
        return manager;
    }
    // The extra tenth of a second keeps frame rounding from leaving the wheel just short of its
    // end.
    void spinToEnd() { runSeconds(engine(), FortuneWheelManager::kSpinSeconds + 0.1f); }
};

TEST_F(WheelTest, EverySectorRestsWhereItsPayoutIs) {
    // Indexed by the sector passed to TurnWheelTo. A purse of 300 is used up by the cost, so what
    // is saved afterwards is the payout alone.
    const int payouts[] = {10, 30, 70, 10, 20, 90, 10, 30, 50, 10, 20, 100};
    for (int r = 0; r < 12; ++r) {
        FortuneWheelManager& manager = wheel(300);
        manager.TurnWheelTo(r);
        spinToEnd();
        // Sectors lie 30 degrees apart: sector 0 rests at -30 and sector 2 at -90. Sector 11 would
        // come to -360, which the wheel reports as 0.
        const float rest = r == 11 ? 0.0f : -30.0f * static_cast<float>(r + 1);
        EXPECT_FLOAT_EQ(manager.restingAngle(), rest) << r;
        EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), payouts[r]) << r;
        EXPECT_TRUE(manager.ContinueButton->activeSelf());
        // The old panel goes before the next round builds another with the same name.
        engine().destroy(manager.object());
        frames(1);
    }
}

TEST_F(WheelTest, SpinningWithExactlyTheCostEndsWithThePayoutSaved) {
    FortuneWheelManager& manager = wheel(300);
    EXPECT_FALSE(manager.ContinueButton->activeSelf());
    manager.TurnWheelTo(11);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 300) << "the cost is saved with the payment";
    spinToEnd();
    EXPECT_EQ(manager.coins(), 100);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 100);
    EXPECT_FALSE(manager.TurnButton->object().activeSelf());
    EXPECT_EQ(manager.CoinsDeltaText->text, "+100");
    // A little over a second after the payout the "+100" is gone and the counter has arrived at
    // the new total.
    runSeconds(engine(), 1.1f);
    EXPECT_FALSE(manager.CoinsDeltaText->object().activeSelf());
    EXPECT_EQ(manager.CurrentCoinsText->text, "100");
}

TEST_F(WheelTest, TheCounterRollsInWholeNumbersBetweenTheTotals) {
    FortuneWheelManager& manager = wheel(1000);
    manager.TurnWheelTo(4);
    // Looks at the text after every frame of the spin, since a fraction or a sign could show for
    // one frame only. The loop ends with the spin, or after 300 frames if it never stops.
    for (int i = 0; i < 300 && manager.spinning(); ++i) {
        engine().frame(kAdsFrame);
        const std::string& shown = manager.CurrentCoinsText->text;
        EXPECT_EQ(shown.find_first_not_of("0123456789"), std::string::npos) << shown;
        const int value = std::stoi(shown);
        // 700 is the purse right after the cost and 1000 the purse before it; the payout of 20
        // ends between them, at 720.
        EXPECT_GE(value, 700);
        EXPECT_LE(value, 1000);
    }
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 1000 - 300 + 20);
}

TEST_F(WheelTest, TooFewCoinsNeitherSpinsNorLeavesTheScreenADeadEnd) {
    // One coin below the cost. The spin is refused, the turn button goes dead and the continue
    // button appears, which leaves the player a way out.
    FortuneWheelManager& manager = wheel(299);
    manager.TurnWheel();
    EXPECT_FALSE(manager.spinning());
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 299);
    EXPECT_TRUE(manager.ContinueButton->activeSelf());
    EXPECT_FALSE(manager.TurnButton->interactable);
}

} // namespace
} // namespace throng::testing
