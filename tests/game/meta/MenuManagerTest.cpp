/*
 * Presses the menu's buttons, runs frames and reads the outcome from the scene, the save file and
 * the ad SDK. The fixture adds bare levels so that a drawn level can load, and fixes the ad
 * timings so that a video opens and ends within a known number of frames. An offer first leaves a
 * wait, and a later frame pays it once the video has completed, so the reward tests run frames
 * between the press and the check. Closing the video or running out of time ends the wait without
 * pay.
 */
#include "meta/MenuManager.hpp"

#include "MenuFixture.hpp"
#include "ads/AdsMain.hpp"
#include "engine/core/Camera.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/CoinNum.hpp"
#include "meta/CosmeticManager.hpp"
#include "meta/LoadingCircle.hpp"
#include "meta/MapChoose.hpp"
#include "tests/game/support/TestWorld.hpp"

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

class MenuManagerTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The base fixture registers Level1 only, while a player with many wins can draw a level
        // up to 9.
        for (int level = 2; level <= 9; ++level) {
            engine().scenes().add("Level" + std::to_string(level),
                                  [](Engine& e) { e.createObject("Arena"); });
        }
        // Equal limits take the chance out of the loading time, and zero makes a video ready
        // without a wait.
        ads().timing.minLoadSeconds = ads().timing.maxLoadSeconds = 0.0f;
        // Half a second is about 30 menu frames, well inside the 120 that playOutVideo() allows.
        ads().timing.videoSeconds = 0.5f;
    }
    // There is no null check, so startOnMenu() must have run and the menu must still be the loaded
    // scene.
    MenuManager& menu() { return *engine().find("MainPanel")->get<MenuManager>(); }
    // The maps open from the menu's button, as a hand opens them.
    MapChoose& maps() {
        // While the panel is closed find() does not see it, so the button is clicked only when
        // needed and a second call returns the open panel.
        if (!engine().find("MapPanel")) {
            engine().find("MapsButton")->get<Button>()->click();
            engine().frame(kMenuFrame);
        }
        return *engine().find("MapPanel")->get<MapChoose>();
    }
    AdsMain& adsMain() { return *survivor()->object().get<AdsMain>(); }
    // Waits for the video to open, then for it to end. Both loops are bounded, so a video that
    // never comes fails the caller's checks instead of hanging the test. The last frame gives the
    // menu time to act on the completion.
    void playOutVideo() {
        for (int i = 0; i < 10 && !ads().rewardBasedVideo().isShowing(); ++i) {
            engine().frame(kMenuFrame);
        }
        for (int i = 0; i < 120 && ads().rewardBasedVideo().isShowing(); ++i) {
            engine().frame(kMenuFrame);
        }
        engine().frame(kMenuFrame);
    }
};

TEST_F(MenuManagerTest, TheOffersShownStandOneUnderTheOtherFromTheTop) {
    startOnMenu();
    MenuManager& m = menu();
    const auto centreY = [](const Ref<SceneObject>& offer) {
        const UiRect& rect = *offer->get<UiRect>();
        return 0.5f * (rect.offsetMin.y + rect.offsetMax.y);
    };
    struct Case {
        bool bonus;
        float coinsY, skinsY;
    };
    // The layout's places are -60, 30 and 120 below and above the middle.
    for (const Case& c :
         {Case{true, -60.0f, 120.0f}, Case{false, -60.0f, 30.0f}, Case{true, -60.0f, 120.0f}}) {
        // The third case repeats the first on purpose: after the middle offer was hidden and shown
        // again, the places must be the original ones, not ones worked out from where the offers
        // stood last.
        for (const Ref<SceneObject>& offer :
             {m.donutfreebutton, m.bonusmobbutton, m.costumfreebutton}) {
            offer->setActive(true);
        }
        m.bonusmobbutton->setActive(c.bonus);
        m.layOutOffers();
        EXPECT_FLOAT_EQ(centreY(m.donutfreebutton), c.coinsY) << c.bonus;
        EXPECT_FLOAT_EQ(centreY(m.costumfreebutton), c.skinsY) << c.bonus;
        if (c.bonus) {
            EXPECT_FLOAT_EQ(centreY(m.bonusmobbutton), 30.0f);
        }
    }
}

TEST_F(MenuManagerTest, WinsUnlockTheLevelsThePlayButtonDraws) {
    // The steps are tested on both sides: 14 wins still give three levels and 15 give six, while
    // 30 still give six and the last three need 31.
    const std::pair<int, int> cases[] = {{0, 3}, {14, 3}, {15, 6}, {30, 6}, {31, 9}};
    for (auto [wins, last] : cases) {
        EXPECT_EQ(MenuManager::LevelsFor(wins).first, 1);
        EXPECT_EQ(MenuManager::LevelsFor(wins).last, last) << wins;
    }
    SaveLoad::SetDefault();
    SaveLoad::Save(SaveLine::Wins, "31");
    startOnMenu();
    menu().LoadRandomScene();
    const int level = menu().loadingLevel();
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 9);
    EXPECT_EQ(logLinesWith("Level" + std::to_string(level)), 1);
}

TEST_F(MenuManagerTest, TheBarFollowsTheLoadAndASecondPressIsIgnored) {
    startOnMenu();
    menu().LoadRandomScene();
    const int level = menu().loadingLevel();
    menu().LoadRandomScene();
    EXPECT_EQ(menu().loadingLevel(), level);
    const Slider& bar = *menu().progress;
    float held = 0.0f;
    for (int i = 0; i < 200 && engine().activeSceneName() == "Menu"; ++i) {
        engine().frame(kMenuFrame);
        // The frame may just have switched scenes, and the slider belongs to the menu, so it is
        // read only while the menu is still active.
        if (engine().activeSceneName() == "Menu") {
            EXPECT_LE(bar.value, 1.0f + kMenuFrame);
            held = bar.value;
        }
    }
    EXPECT_EQ(engine().activeSceneName(), "Level" + std::to_string(level));
    // The last value seen in the menu: the level must not take over before the bar is full.
    EXPECT_GE(held, 1.0f);
}

TEST_F(MenuManagerTest, TheMapPanelShowsEachGroupAgainstTheWins) {
    SaveLoad::SetDefault();
    SaveLoad::Save(SaveLine::Wins, "15");
    startOnMenu();
    MapChoose& panel = maps();
    struct Case {
        int group;
        const char* count;
        const char* wording;
        bool lit;
        bool countShown;
    };
    // Each group asks for 15 wins more than the one before, so with 15 wins group 1 is just
    // reached and group 2 is not. Group 0 asks for none and hides its count.
    const Case cases[] = {{1, "15/15", "Get 15 wins", true, true},
                          {2, "15/30", "Get 30 wins", false, true},
                          {0, "0/0", "Get 0 wins", true, false}};
    for (const Case& c : cases) {
        while (panel.curmap != c.group) {
            panel.RightArrow();
        }
        EXPECT_EQ(panel.WinCount->get<Text>()->text, c.count);
        EXPECT_EQ(panel.AchText->get<Text>()->text, c.wording);
        // One colour channel stands for the whole tint: 1 for a lit picture, 0 for a dark one.
        EXPECT_EQ(panel.Map->get<Image>()->color.x, c.lit ? 1.0f : 0.0f) << c.group;
        EXPECT_EQ(panel.WinCount->parent()->activeSelf(), c.countShown) << c.group;
    }
    // Group 2 is the last, so one more step to the right must wrap round to 0.
    panel.curmap = 2;
    panel.RightArrow();
    EXPECT_EQ(panel.curmap, 0);
}

TEST_F(MenuManagerTest, AFreeCoinsVideoPaysTwentyFiveOnceOnBothDisplays) {
    startOnMenu();
    menu().RewardFreeCoinButton();
    playOutVideo();
    engine().frame(kMenuFrame);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 25);
    EXPECT_EQ(engine().find("MainPanel")->get<DonutManager>()->CoinText->text, "25");
    EXPECT_EQ(menu().CosmeticManager->get<CosmeticManager>()->CoinNum->text, "25");
    // A later completion finds no wait and pays nothing more.
    adsMain().rewardcompleted = true;
    engine().frame(kMenuFrame);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 25);
}

TEST_F(MenuManagerTest, AClosedVideoPaysNothingAndDropsBothWaits) {
    GameManager& manager = startOnMenu();
    menu().RewardFreeCoinButton();
    // Two offers now wait on one video, so closing it has to clear both.
    menu().RewardBonusButton();
    for (int i = 0; i < 10 && !ads().rewardBasedVideo().isShowing(); ++i) {
        engine().frame(kMenuFrame);
    }
    ads().closeFullScreenAd();
    engine().frame(kMenuFrame);
    // A completion after the close would pay any wait still left, as coins or as the bonus mob.
    // This is how the test sees that neither remains.
    adsMain().rewardcompleted = true;
    engine().frame(kMenuFrame);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 0);
    EXPECT_FALSE(manager.bonusmob);
}

TEST_F(MenuManagerTest, AnOfferWhoseVideoNeverComesEndsOnALineSayingSo) {
    startOnMenu();
    // With a fill of zero no ad request is answered, so the circle runs to its limit. The extra
    // tenth of a second below carries the run past it.
    ads().timing.fill = 0.0f;
    LoadingCircle* circle = Camera::main(engine())->object().get<LoadingCircle>();
    ASSERT_NE(circle, nullptr);
    menu().RewardFreeCoinButton();
    runSeconds(engine(), LoadingCircle::kSeconds + 0.1f, kMenuFrame);
    EXPECT_FALSE(circle->loading());
    EXPECT_TRUE(circle->noVideoShown());
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 0);
}

TEST_F(MenuManagerTest, OfflineTheMenuOffersNoVideos) {
    for (bool online : {true, false}) {
        // Set before the menu loads, because the offers are shown or hidden as the menu starts.
        engine().device().setInternetReachable(online);
        startOnMenu();
        EXPECT_EQ(menu().donutfreebutton->activeSelf(), online);
        EXPECT_EQ(menu().costumfreebutton->activeSelf(), online);
        EXPECT_GE(menu().matchMinutes(), 1);
        EXPECT_LE(menu().matchMinutes(), 3);
        // The manager sets the match clock from randomtime, so it must hold the length the menu
        // shows to the player.
        EXPECT_EQ(survivor()->randomtime, menu().matchMinutes());
        EXPECT_EQ(menu().time->text, MenuManager::lengthText(menu().matchMinutes()));
    }
}

TEST(MenuLength, OneMinuteIsWordedInTheSingular) {
    EXPECT_EQ(MenuManager::lengthText(1), "1 minute");
    EXPECT_EQ(MenuManager::lengthText(2), "2 minutes");
    EXPECT_EQ(MenuManager::lengthText(3), "3 minutes");
}

} // namespace
} // namespace throng::testing
