/*
 * Presses the ad buttons as the game would, by calling the request methods, then steps frames
 * until loads report and videos play out. Results are read from the video's state, the saved ad
 * counter, the log and the two flags that the game polls. A raised completion flag stays up until
 * its reader lowers it, so a test that counts completions has to clear it each time. The last two
 * cases run on the whole menu scene, where coming back to the menu makes a short-lived copy of the
 * manager beside the surviving one.
 */
#include "meta/MenuManager.hpp"
#include "tests/game/ads/AdsFixture.hpp"
#include "tests/game/meta/MenuFixture.hpp"

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

TEST_F(AdsTest, TwoPressesInARowGiveTwoShowsAndTwoCompletions) {
    int shows = 0;
    int completions = 0;
    // Counts a load only if the video is already on screen when this handler runs, so the
    // component's own handler must have shown it first.
    video().onAdLoaded.subscribe([&] { shows += video().isShowing(); });
    video().onAdCompleted.subscribe([&] { ++completions; });
    ads().RequestReward();
    ads().RequestReward();
    EXPECT_EQ(video().loadsRequested(), 2);
    int flags = 0;
    // 400 frames are about 6.7 seconds, ample for two one-second videos. Lowering the flag on each
    // pass is what lets the second completion be seen.
    for (int i = 0; i < 400 && flags < 2; ++i) {
        engine().frame(kAdsFrame);
        if (ads().rewardcompleted) {
            ads().rewardcompleted = false;
            ++flags;
        }
    }
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(flags, 2);
    // A completion can fetch a further video by its roll, so one more log line is accepted when
    // more than two loads were requested.
    EXPECT_EQ(logLinesWith("LOADED REWARD AD"), 2 + (video().loadsRequested() > 2 ? 1 : 0));
}

TEST_F(AdsTest, FollowUpRollBelowFortyFetchesAnotherVideoThatWaitsForAPress) {
    // The two rolls sit on either side of the limit: 40 fetches nothing, 39 fetches one video.
    // Both raise the completion flag.
    ads().TakeCompletion(40);
    EXPECT_EQ(video().loadsRequested(), 0);
    EXPECT_TRUE(ads().rewardcompleted);
    ads().TakeCompletion(39);
    EXPECT_EQ(video().loadsRequested(), 1);
    EXPECT_EQ(logLinesWith("LOADING REWARD AD"), 1);
    frames(3);
    // Fetched ahead, it does not play unasked; the next press plays it at once.
    EXPECT_TRUE(video().isLoaded());
    EXPECT_FALSE(video().isShowing());
    ads().RequestReward();
    EXPECT_TRUE(video().isShowing());
    EXPECT_EQ(video().loadsRequested(), 1);
}

TEST_F(AdsTest, ACompletionNobodyPollsWaitsInTheFlag) {
    ads().RequestReward();
    watchVideo();
    frames(1);
    EXPECT_TRUE(ads().rewardcompleted);
    EXPECT_TRUE(ads().rewardclosed);
    frames(30);
    EXPECT_TRUE(ads().rewardcompleted);
}

TEST_F(AdsTest, AWithdrawnPressPlaysNoVideo) {
    ads().RequestReward();
    ads().CancelReward();
    frames(3);
    EXPECT_FALSE(video().isShowing());
    // Cancelling withdraws the wish to show, not the load itself, so the video is still there for
    // a later press.
    EXPECT_TRUE(video().isLoaded());
}

TEST_F(AdsTest, ThreeInterstitialRequestsBeforeAnyLoadsDestroyTwo) {
    sdk().timing.minLoadSeconds = sdk().timing.maxLoadSeconds = 1.0f;
    for (int i = 0; i < 3; ++i) {
        ads().RequestPageBanner();
    }
    // Each new request destroys the interstitial still waiting, yet the saved counter goes up for
    // all three.
    EXPECT_EQ(sdk().interstitialsAlive(), 1);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Ads), 3);
    // 70 frames are about 1.17 seconds, just past the one-second load set above.
    for (int i = 0; i < 70 && !sdk().fullScreenAdShowing(); ++i) {
        engine().frame(kAdsFrame);
    }
    EXPECT_NE(engine().find("AdInterstitial"), nullptr) << "the last one loads and shows";
    EXPECT_TRUE(engine().paused());
}

TEST_F(AdsTest, LeavingThroughTheVideoStopsThisComponentHearingVideos) {
    ads().RequestReward();
    for (int i = 0; i < 5 && !video().isShowing(); ++i) {
        frames(1);
    }
    ASSERT_TRUE(video().isShowing());
    sdk().visitFullScreenAd();
    frames(1);
    EXPECT_FALSE(ads().rewardclosed);
    // The count is zero only because neither the fixture nor this test subscribes here; a listener
    // added to either would break it.
    EXPECT_EQ(video().onAdLoaded.subscribers(), 0u);
}

TEST_F(MenuTest, AfterLeavingThroughTheBannerNoBannerUntilTheNextMenu) {
    ads().timing.minLoadSeconds = ads().timing.maxLoadSeconds = 0.0f;
    startOnMenu();
    engine().frame(kMenuFrame);
    ASSERT_NE(ads().bannerOnScreen(), nullptr);
    ads().visitBanner();
    engine().loadScene("Level1");
    for (int i = 0; i < 10; ++i) {
        engine().frame(kMenuFrame);
    }
    EXPECT_EQ(ads().bannerOnScreen(), nullptr);
    EXPECT_EQ(engine().find("AdBanner"), nullptr);
    engine().loadScene("Menu");
    engine().frame(kMenuFrame);
    engine().frame(kMenuFrame);
    EXPECT_NE(ads().bannerOnScreen(), nullptr);
    // One banner per menu start, and the copy's banner stays after the copy has gone.
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Ads), 2);
    engine().frame(kMenuFrame);
    EXPECT_NE(engine().find("AdBanner"), nullptr);
}

TEST_F(MenuTest, AMenuCopysHandlersStillReportACompletionToTheSurvivor) {
    ads().timing.minLoadSeconds = ads().timing.maxLoadSeconds = 0.0f;
    ads().timing.videoSeconds = 0.5f;
    GameManager& manager = startOnMenu();
    // Taken before the match, so it points at the manager that outlives the scene changes and not
    // at the later copy.
    auto* survivorAds = manager.object().get<AdsMain>();
    // Left through a video: the survivor hears nothing more of videos...
    survivorAds->HandleRewardBasedVideoLeftApplication();
    playMatchAndReturn();
    // ...until the new menu's copy subscribed its own, which outlive the copy: the menu's
    // free coins still come.
    auto* menu = engine().find("MainPanel")->get<MenuManager>();
    menu->RewardFreeCoinButton();
    // The load takes no time, so after 0.2 seconds the half-second video is up and has paused the
    // engine. The loop below uses that pause as the sign that it is still playing.
    runSeconds(engine(), 0.2f);
    for (int i = 0; i < 120 && engine().paused(); ++i) {
        engine().frame(kMenuFrame);
    }
    engine().frame(kMenuFrame);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), MenuManager::kFreeCoins);
}

} // namespace
} // namespace throng::testing
