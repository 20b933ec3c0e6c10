// The pause panel holds game time still until the player plays on, whatever else pauses or
// loads meanwhile.
#include "app/PauseControl.hpp"

#include "engine/ads/AdsSdk.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiEvents.hpp"
#include "hud/DeathStats.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveText.hpp"
#include "tests/app/HeadlessLevelTest.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

// Each test starts on a level that has run a few frames, with the pause closed. The control
// belongs to game_, so the pointer is only borrowed and nothing here deletes it.
class PausePanel : public HeadlessLevelTest {
  protected:
    PausePanel() : HeadlessLevelTest("pause") {
        run(5);
        pause_ = game_.pauseControl();
        run(1);
    }
    Engine& engine() { return game_.engine(); }
    // Every frame is a tenth of a second, so run(5) stands for half a second of play and a wait of
    // 2.5 s takes about 25 frames.
    void run(int frames) { game_.runHeadless(frames, 0.1f); }
    // Game time that passes over `frames` frames.
    double timeOver(int frames) {
        // Both readings come from the same clock, so a held clock gives exactly 0.0 and the tests
        // can compare with EXPECT_EQ instead of a tolerance.
        const double before = engine().time().time;
        run(frames);
        return engine().time().time - before;
    }
    // Gives null when no Resume object is in the scene, so a test asserts on the result before it
    // clicks.
    Button* resumeButton() {
        SceneObject* resume = engine().find("Resume");
        return resume ? resume->get<Button>() : nullptr;
    }

    PauseControl* pause_ = nullptr;
};

TEST_F(PausePanel, HoldsGameTimeStillUntilResumeIsPressed) {
    // Shows first that the clock does run here; without this, the zero below would also pass in a
    // game that never moves.
    EXPECT_GT(timeOver(3), 0.0);
    pause_->open();
    run(1);
    ASSERT_NE(engine().find(PauseControl::kPanelName), nullptr);
    EXPECT_EQ(timeOver(10), 0.0);
    Button* resume = resumeButton();
    ASSERT_NE(resume, nullptr);
    resume->click();
    run(1);
    EXPECT_EQ(engine().find(PauseControl::kPanelName), nullptr);
    EXPECT_FALSE(engine().paused());
    EXPECT_GT(timeOver(3), 0.0);
}

TEST_F(PausePanel, EscapeOpensItAndEscapeAgainPlaysOn) {
    engine().input().keyDown("Escape");
    run(1);
    EXPECT_TRUE(pause_->isOpen());
    EXPECT_EQ(timeOver(3), 0.0);
    // No key release is sent between the two presses, so a second keyDown has to count as a new
    // press.
    engine().input().keyDown("Escape");
    run(1);
    EXPECT_FALSE(pause_->isOpen());
    EXPECT_GT(timeOver(3), 0.0);
}

// In the menu, Escape closes the open panel and gives the menu back before it pauses anything.
TEST_F(PausePanel, EscapeBacksOutOfEachMenuPanelBeforeItPauses) {
    struct Case {
        const char* opener;
        const char* panel;
    };
    const Case cases[] = {{"ShopButton", "ShopPanel"},
                          {"SettingsButton", "SettingsPanel"},
                          {"MapsButton", "MapPanel"}};
    engine().loadScene("Menu");
    run(2);
    for (const Case& c : cases) {
        SceneObject* opener = engine().find(c.opener);
        ASSERT_NE(opener, nullptr) << c.opener;
        // The main panel gives way to the panel opened here. Each pass has to end with it back,
        // because the next case starts from the menu as this one leaves it.
        opener->get<Button>()->click();
        run(1);
        ASSERT_NE(engine().find(c.panel), nullptr) << c.panel;
        EXPECT_EQ(engine().find("MainPanel"), nullptr) << c.panel;

        engine().input().keyDown("Escape");
        run(1);
        EXPECT_EQ(engine().find(c.panel), nullptr) << c.panel;
        EXPECT_NE(engine().find("MainPanel"), nullptr) << c.panel;
        // One press does one thing: the Escape that closed the panel must not open the pause as
        // well.
        EXPECT_FALSE(pause_->isOpen()) << c.panel;
    }
    engine().input().keyDown("Escape");
    run(1);
    EXPECT_TRUE(pause_->isOpen()) << "with no panel open, Escape pauses";
}

TEST_F(PausePanel, PlayingOnDoesNotLiftAnAdsPauseNorAnAdItsOwn) {
    // The engine's own pause flag and the open panel are two separate holds, and paused() stays
    // true while either is in force. Here the flag is set first and outlasts the panel; further
    // down the panel outlasts the flag.
    engine().setPaused(true); // a full-screen ad
    pause_->open();
    pause_->close();
    EXPECT_TRUE(engine().paused()) << "the ad is still on screen";
    pause_->open();
    engine().setPaused(false); // the ad closes under the panel
    EXPECT_TRUE(engine().paused()) << "the panel is still open";
    // The clock is checked too, since a true paused() alone would not show that time stands still.
    EXPECT_EQ(timeOver(3), 0.0);
}

TEST_F(PausePanel, PressesOnTheShadeDoNotReachTheGameUnderIt) {
    const Vec2 corner{20.0f, 20.0f};
    const Vec2 middle = engine().screenSize() * 0.5f;
    UiEvents* ui = engine().system<UiEvents>();
    ASSERT_NE(ui, nullptr);
    pause_->open();
    run(1);
    SceneObject* panel = engine().find(PauseControl::kPanelName);
    ASSERT_NE(panel, nullptr);
    // Both points must land on the panel itself. At the corner that shows the shade reaches the
    // screen's edge, and in the middle it shows that no button of the card lies there.
    EXPECT_EQ(ui->controlAt(corner), panel);
    EXPECT_EQ(ui->controlAt(middle), panel) << "the crowd in the middle stays in view";
    // Each of the card's buttons is still pressed where it shows.
    for (const char* name : {"Resume", "PauseSettings", "LeaveMatch"}) {
        SceneObject* button = engine().find(name);
        ASSERT_NE(button, nullptr) << name;
        // Asks what a press would hit at the centre of the button's own rectangle. If the shade
        // lay over the button, the answer would be the panel and the names would differ.
        const SceneObject* pressed = ui->controlAt(button->get<UiRect>()->screenRect().center());
        ASSERT_NE(pressed, nullptr) << name;
        EXPECT_EQ(pressed->name(), name);
    }
}

TEST_F(PausePanel, SettingsOpenOverThePausedMatchAndGiveThePauseBack) {
    pause_->open();
    run(1);
    // This pointer is used again after the settings close, which works because the card is
    // switched off meanwhile and not destroyed.
    SceneObject* card = engine().find("Card");
    ASSERT_NE(card, nullptr);
    engine().find("PauseSettings")->get<Button>()->click();
    run(1);
    SceneObject* settings = engine().find("SettingsPanel");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(timeOver(5), 0.0) << "the match stays paused under the settings";
    // Escape and the close button both go back to the pause, which Escape then closes.
    engine().input().keyDown("Escape");
    run(1);
    EXPECT_EQ(engine().find("SettingsPanel"), nullptr);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_TRUE(pause_->isOpen());
    engine().find("PauseSettings")->get<Button>()->click();
    run(1);
    // Takes a button under the settings panel without naming it, and counts on getting the close
    // button; another button placed ahead of it could change what this click does.
    engine().find("SettingsPanel")->getInChildren<Button>()->click();
    run(1);
    EXPECT_TRUE(card->activeSelf());
    engine().input().keyDown("Escape");
    run(1);
    EXPECT_FALSE(pause_->isOpen());
    EXPECT_GT(timeOver(3), 0.0);
}

// The results of a left match, the coins of the life granted, and no revive offer; the
// results' leave counts the match.
TEST_F(PausePanel, LeavingTheMatchEndsItAsADefeatWithTheResults) {
    namespace SaveLine = SaveLoadSystem::SaveLine;
    using SaveLoadSystem::SaveLoad;
    SceneObject* gm = engine().find("GameManager");
    ASSERT_NE(gm, nullptr);
    // Looked up once and used in all ten rounds, so the manager has to live on through the loads
    // of Menu and Level1.
    GameManager& manager = *gm->get<GameManager>();
    const int matches = manager.gamecount;
    // Four defeats in ten while the clock runs, online, would be offered the revive.
    for (int round = 0; round < 10; ++round) {
        // Read before the match is left, because leaving pays out at once and the checks below
        // compare with these values.
        const int coins = SaveLoad::LoadInt(SaveLine::Coins);
        const int wins = SaveLoad::LoadInt(SaveLine::Wins);
        pause_->open();
        run(1);
        Button* leave = engine().find("LeaveMatch")->get<Button>();
        leave->click();
        run(2);
        EXPECT_FALSE(pause_->isOpen());
        EXPECT_FALSE(engine().paused());
        SceneObject* results = engine().find("DeathBG");
        ASSERT_NE(results, nullptr) << "round " << round;
        EXPECT_EQ(engine().find("SecondChanceUI"), nullptr);
        EXPECT_FALSE(manager.secondchance_was);
        const DeathStats* stats = results->get<DeathStats>();
        // Text that is not a number becomes -1 and fails the next check. The number on screen must
        // also be the sum added to the save, so the two cannot drift apart.
        const int earned = savetext::parseInt(stats->reward_text->text).value_or(-1);
        EXPECT_GE(earned, 0);
        EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), coins + earned);
        EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Wins), wins);
        EXPECT_EQ(stats->victory_text->text, "DEFEAT");

        // The leave button comes 2.5 s later (past any full-page ad at the match's end); it
        // counts the match as every results screen does.
        SceneObject* onward = nullptr;
        // A hundred frames are 10 s, four times the wait, so a button that never comes fails the
        // test instead of hanging it. An ad may come up on any of these frames, so each pass
        // closes it first.
        for (int i = 0; i < 100 && !onward; ++i) {
            if (AdsSdk* ads = engine().system<AdsSdk>()) {
                ads->closeFullScreenAd();
            }
            run(1);
            onward = engine().find("LeaveButton");
        }
        ASSERT_NE(onward, nullptr);
        onward->get<Button>()->click();
        run(2);
        // Counted from the value before the first round: round 0 expects one more match, round 9
        // ten more.
        EXPECT_EQ(manager.gamecount, matches + round + 1);
        EXPECT_EQ(engine().activeSceneName(), "Menu");
        // The next round needs a match again, as the pause panel has no LeaveMatch in the menu.
        engine().loadScene("Level1");
        run(5);
    }
}

TEST_F(PausePanel, InTheMenuThereIsNoMatchToLeave) {
    engine().loadScene("Menu");
    run(2);
    pause_->open();
    run(1);
    // Shows that the panel did open; otherwise the missing LeaveMatch below would prove nothing.
    EXPECT_NE(engine().find("PauseSettings"), nullptr);
    EXPECT_EQ(engine().find("LeaveMatch"), nullptr);
}

TEST_F(PausePanel, StaysOpenAcrossASceneLoad) {
    pause_->open();
    // The load is asked for with no frame after open(), so the pause has to hold even when it is
    // only just set.
    engine().loadScene("Menu");
    run(3);
    EXPECT_EQ(engine().activeSceneName(), "Menu");
    EXPECT_NE(engine().find(PauseControl::kPanelName), nullptr);
    EXPECT_TRUE(engine().paused());
}

} // namespace
} // namespace throng
