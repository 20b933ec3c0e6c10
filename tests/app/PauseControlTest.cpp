// The pause panel holds game time still until the player plays on, whatever else pauses or
// loads meanwhile.
#include "app/PauseControl.hpp"

#include "engine/ui/Ui.hpp"
#include "engine/ui/UiEvents.hpp"
#include "tests/app/HeadlessLevelTest.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

class PausePanel : public HeadlessLevelTest {
  protected:
    // Five frames run before the pause control is taken and one more after it, so each test starts
    // in a scene that is already playing. gtest builds a new fixture per test, so no pause carries
    // over from one test to the next.
    PausePanel() : HeadlessLevelTest("pause") {
        run(5);
        pause_ = game_.pauseControl();
        run(1);
    }
    Engine& engine() { return game_.engine(); }
    void run(int frames) { game_.runHeadless(frames, 0.1f); }
    // Game time that passes over `frames` frames.
    double timeOver(int frames) {
        // Reads the engine's own clock instead of multiplying frames by 0.1, because frames go on
        // running during a pause while this clock does not.
        const double before = engine().time().time;
        run(frames);
        return engine().time().time - before;
    }
    // Gives null both when no object called Resume is found and when that object has no Button, so
    // a caller must check before it clicks.
    Button* resumeButton() {
        SceneObject* resume = engine().find("Resume");
        return resume ? resume->get<Button>() : nullptr;
    }

    PauseControl* pause_ = nullptr;
};

TEST_F(PausePanel, HoldsGameTimeStillUntilResumeIsPressed) {
    // Shows that the clock moves before the panel opens; without this, the zero below could come
    // from a clock that never ran.
    EXPECT_GT(timeOver(3), 0.0);
    pause_->open();
    run(1);
    ASSERT_NE(engine().find(PauseControl::kPanelName), nullptr);
    // The comparison is exact: ten frames of 0.1 must add nothing at all, so even one frame
    // slipping through fails it.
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
    // The key goes into the input state, and a frame has to run before its effect on the panel is
    // checked.
    run(1);
    EXPECT_TRUE(pause_->isOpen());
    EXPECT_EQ(timeOver(3), 0.0);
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
    // The three cases share one menu and run in turn, so each pass has to end with MainPanel back,
    // or the next opener would not be there to click.
    engine().loadScene("Menu");
    run(2);
    for (const Case& c : cases) {
        SceneObject* opener = engine().find(c.opener);
        ASSERT_NE(opener, nullptr) << c.opener;
        opener->get<Button>()->click();
        run(1);
        ASSERT_NE(engine().find(c.panel), nullptr) << c.panel;
        // The engine's look-up skips hidden objects, so null here means hidden or gone, and
        // non-null after Escape means shown again.
        EXPECT_EQ(engine().find("MainPanel"), nullptr) << c.panel;

        engine().input().keyDown("Escape");
        run(1);
        EXPECT_EQ(engine().find(c.panel), nullptr) << c.panel;
        EXPECT_NE(engine().find("MainPanel"), nullptr) << c.panel;
        EXPECT_FALSE(pause_->isOpen()) << c.panel;
    }
    engine().input().keyDown("Escape");
    run(1);
    EXPECT_TRUE(pause_->isOpen()) << "with no panel open, Escape pauses";
}

TEST_F(PausePanel, PlayingOnDoesNotLiftAnAdsPauseNorAnAdItsOwn) {
    // The engine's own pause flag and the panel are two separate reasons to pause, and paused()
    // holds while either does. Traced: flag on, panel opened and closed, still paused by the flag;
    // then panel opened, flag off, still paused by the panel.
    engine().setPaused(true); // a full-screen ad
    pause_->open();
    pause_->close();
    EXPECT_TRUE(engine().paused()) << "the ad is still on screen";
    pause_->open();
    engine().setPaused(false); // the ad closes under the panel
    EXPECT_TRUE(engine().paused()) << "the panel is still open";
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
    // Nothing else sits at the corner, so a hit on the panel itself shows that the shade takes the
    // press before anything in the game can.
    EXPECT_EQ(ui->controlAt(corner), panel);
    // The Resume button, 60 reference pixels below the middle, is still pressed there.
    const SceneObject* resume = ui->controlAt(middle + Vec2{0.0f, 60.0f} * uiScale(engine()));
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->name(), "Resume");
}

TEST_F(PausePanel, StaysOpenAcrossASceneLoad) {
    pause_->open();
    engine().loadScene("Menu");
    // The name check below makes sure the load really took place; otherwise a panel still open
    // would say nothing about surviving it.
    run(3);
    EXPECT_EQ(engine().activeSceneName(), "Menu");
    EXPECT_NE(engine().find(PauseControl::kPanelName), nullptr);
    EXPECT_TRUE(engine().paused());
}

} // namespace
} // namespace throng
