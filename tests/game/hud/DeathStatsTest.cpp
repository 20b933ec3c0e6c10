/*
 * Follows the results panel from a press on a video offer to what the press pays, and checks how
 * its buttons show, line up and lead back to the menu. A press starts the loading circle and
 * leaves a wait on the panel; a video watched to its end settles the waits, while one closed early
 * drops them unpaid. Coins and the count of ads are read back from the saved values, the rest from
 * the panel and the circle. Each test builds its own panel and runs a frame before using it.
 */
#include "tests/game/hud/EndOfMatchFixture.hpp"
#include "tests/game/support/TestWorld.hpp"

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

TEST_F(EndOfMatchTest, OneVideoAfterBothButtonsOpensTheWheelAndPaysTheBonus) {
    DeathStats& stats = addResults(true, 12);
    frames(1);
    const int adsBefore = SaveLoad::LoadInt(SaveLine::Ads);
    stats.RewardWheelButton();
    stats.RewardBonusButton();
    EXPECT_TRUE(loading().loading());
    playOneVideo();
    EXPECT_FALSE(stats.object().activeSelf());
    EXPECT_TRUE(stats.FortuneWheelUI->activeSelf());
    // The fixture hands the match's 12 coins over only as the text "+12". The bonus adds 12 to the
    // empty purse and doubles the text to "+24".
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 12);
    EXPECT_EQ(stats.reward_text->text, "+24");
    EXPECT_EQ(stats.CoinNumTXT->get<Text>()->text, "12");
    // Two presses, but one video, so the counter moves by one.
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Ads), adsBefore + 1);
    // The second press was paid by the same video, so no second one plays.
    frames(30);
    EXPECT_FALSE(video().isShowing());
    EXPECT_EQ(ads().pressesWaiting(), 0);
}

TEST_F(EndOfMatchTest, TheBonusWatchedTwicePaysTwiceAndShowsFourTimesTheMatch) {
    DeathStats& stats = addResults(true, 7);
    frames(1);
    for (int watch = 0; watch < 2; ++watch) {
        stats.RewardBonusButton();
        playOneVideo();
    }
    // Each watch pays the amount shown and then doubles it: 7 is paid and +14 shown, then 14 is
    // paid and +28 shown, which leaves 21 in the purse.
    EXPECT_EQ(stats.reward_text->text, "+28");
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 7 + 14);
}

TEST_F(EndOfMatchTest, ABonusOnAFullPurseAndAdsCounterStopsAtTheLargestCount) {
    DeathStats& stats = addResults(true, 7);
    frames(1);
    // Both counts start at the largest 32-bit signed integer, where 7 more coins or one more ad
    // would overflow; they have to stay put instead.
    SaveLoad::Save(SaveLine::Coins, "2147483647");
    SaveLoad::Save(SaveLine::Ads, "2147483647");
    stats.RewardBonusButton();
    playOneVideo();
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 2147483647);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Ads), 2147483647);
}

TEST_F(EndOfMatchTest, AClosedVideoPaysNothingAndDropsBothWaits) {
    DeathStats& stats = addResults(true, 5);
    frames(1);
    stats.RewardBonusButton();
    stats.RewardWheelButton();
    // The wait is capped at ten frames, so a video that never comes cannot hang the test.
    for (int i = 0; i < 10 && !video().isShowing(); ++i) {
        frames(1);
    }
    sdk().closeFullScreenAd();
    frames(1);
    EXPECT_FALSE(stats.waitingForBonus());
    EXPECT_FALSE(stats.waitingForWheel());
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 0);
    // The panel still being up shows that the wheel was not opened either.
    EXPECT_TRUE(stats.object().activeSelf());
}

// The circle keeps its time and the screen its wait; when the circle ends and no video came,
// a short line says so, on whichever offer was pressed.
TEST_F(EndOfMatchTest, ACircleThatEndsWithoutAVideoSaysNoneIsAvailable) {
    struct Case {
        const char* offer;
        void (DeathStats::*press)();
        bool (DeathStats::*waiting)() const;
        // Goes to the ads SDK's timing before the press: at 0 no video comes, at 1 one does.
        float fill;
    };
    const Case cases[] = {
        {"wheel, no video", &DeathStats::RewardWheelButton, &DeathStats::waitingForWheel, 0.0f},
        {"bonus, no video", &DeathStats::RewardBonusButton, &DeathStats::waitingForBonus, 0.0f},
        {"bonus, a video", &DeathStats::RewardBonusButton, &DeathStats::waitingForBonus, 1.0f},
    };
    SceneObject& ring = engine().createObject("Circle", &hud());
    loading().Circle = refTo(&ring.add<Image>());
    for (const Case& c : cases) {
        DeathStats& stats = addResults(true, 4);
        frames(1);
        sdk().timing.fill = c.fill;
        (stats.*c.press)();
        const bool video = c.fill > 0.0f;
        // The two runs stop 0.1 s before and 0.1 s after the circle's end, so the circle may
        // neither stop early for a video nor overrun.
        runSeconds(engine(), LoadingCircle::kSeconds - 0.1f);
        EXPECT_TRUE(loading().loading()) << c.offer;
        EXPECT_FALSE(loading().noVideoShown()) << c.offer;
        runSeconds(engine(), 0.2f);
        EXPECT_FALSE(loading().loading()) << c.offer;
        EXPECT_EQ(loading().noVideoShown(), !video) << c.offer;
        // Only a video that came has settled the wait; the circle running out does not clear it.
        EXPECT_EQ((stats.*c.waiting)(), !video) << c.offer << ": the wait stays as it was";
        runSeconds(engine(), LoadingCircle::kNoVideoSeconds);
        EXPECT_FALSE(loading().noVideoShown()) << c.offer << ": the line passes";
        // The panel goes before the next case, which builds its own, so a wait left standing here
        // cannot be answered by a later video.
        engine().destroy(stats.object());
        frames(1);
    }
}

TEST_F(EndOfMatchTest, TheLeaveButtonShowsAfterTwoAndAHalfSecondsWhateverTheVideosDo) {
    DeathStats& stats = addResults(true, 3);
    frames(1);
    stats.RewardBonusButton();
    // The video stands the game still, so its playing time does not count.
    runSeconds(engine(), 2.3f);
    EXPECT_FALSE(stats.Button->activeSelf());
    // 2.3 s and 0.3 s make 2.6 s, just past the two and a half.
    runSeconds(engine(), 0.3f);
    EXPECT_TRUE(stats.Button->activeSelf());
}

TEST_F(EndOfMatchTest, TheStartRollShowsTheBonusOnHalfTheScreens) {
    DeathStats& stats = addResults(true, 0);
    frames(1);
    // The rolls are given outright, so chance plays no part. 49 and 50 are the two sides of the
    // edge: 0 to 49 show the bonus, half of a hundred rolls.
    for (auto [roll, shown] : {std::pair{0, true}, {49, true}, {50, false}, {99, false}}) {
        stats.ApplyBonusRoll(roll);
        EXPECT_EQ(stats.BonusButton->activeSelf(), shown) << roll;
    }
}

TEST_F(EndOfMatchTest, TheButtonsAlongTheBottomStandSideBySideWhicheverShow) {
    DeathStats& stats = addResults(true, 0);
    SceneObject& wheel = engine().createObject("Wheel", &stats.object());
    stats.WheelButton = wheel.ref();
    for (SceneObject* button : {&wheel, stats.Button.get(), stats.BonusButton.get()}) {
        // All three start on the same spot, so any distance between them later comes from the
        // panel's own layout.
        button->add<UiRect>().place(Vec2{0.5f, 1.0f}, Vec2{0.0f, -110.0f}, Vec2{300.0f, 84.0f});
    }
    frames(1);
    const auto centre = [](const Ref<SceneObject>& button) {
        const UiRect& rect = *button->get<UiRect>();
        EXPECT_FLOAT_EQ(rect.offsetMax.x - rect.offsetMin.x, 300.0f) << "the size stays";
        // The midpoint of the two offsets is the button's distance from its anchor, here the
        // middle of the screen's width, so 0 means centred.
        return 0.5f * (rect.offsetMin.x + rect.offsetMax.x);
    };
    const float step = DeathStats::kButtonStep;
    // The leave button counts from the start: it shows later, where it was laid out.
    EXPECT_FALSE(stats.Button->activeSelf());
    stats.ApplyBonusRoll(0);
    // The row is centred as a whole: three buttons stand at -step, 0 and step, two at half a step
    // to either side, and one at 0.
    EXPECT_FLOAT_EQ(centre(stats.WheelButton), -step);
    EXPECT_FLOAT_EQ(centre(stats.BonusButton), 0.0f);
    EXPECT_FLOAT_EQ(centre(stats.Button), step);
    stats.ApplyBonusRoll(99);
    EXPECT_FLOAT_EQ(centre(stats.WheelButton), -0.5f * step) << "no hole where the bonus was";
    EXPECT_FLOAT_EQ(centre(stats.Button), 0.5f * step);
    // Offline the videos' buttons go: the leave button stands alone in the middle.
    engine().device().setInternetReachable(false);
    // Online a roll of 0 would show the bonus; applying it again lays the row out anew, now with
    // the leave button alone.
    stats.ApplyBonusRoll(0);
    EXPECT_FLOAT_EQ(centre(stats.Button), 0.0f);
}

TEST_F(EndOfMatchTest, LeavingCountsTheMatchOpensTheOfferAgainAndLoadsTheMenu) {
    DeathStats& stats = addResults(true, 0);
    frames(1);
    // Set beforehand, so that leaving has something to clear.
    manager().secondchance_was = true;
    const int before = manager().gamecount;
    stats.LoadMenu();
    // The scene is checked after a frame has run. The manager is read after the change too, so it
    // has to outlive the scene it was made in.
    frames(1);
    EXPECT_EQ(manager().gamecount, before + 1);
    EXPECT_FALSE(manager().secondchance_was);
    EXPECT_EQ(engine().activeSceneName(), "Menu");
}

} // namespace
} // namespace throng::testing
