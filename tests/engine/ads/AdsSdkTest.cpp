/*
 * Tests the ads on a bare engine with no game around them: videos, banners and full pages are
 * loaded, shown and closed while the test steps the frames by hand. A load reports only once
 * frames run, so a test asks, steps the engine and then checks the events heard, the pause and the
 * objects in the scene. The timing settings can be changed between loads, to make requests fail,
 * wait or be filled by chance.
 */
#include "engine/ads/AdsSdk.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiEvents.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace throng::testing {
namespace {

constexpr float kAdsFrame = 1.0f / 60.0f;

// The SDK alone, with loads that report at the end of the frame they were asked in and
// videos of one second, its events as heard by plain handlers.
class AdsSdkTest : public ::testing::Test {
  protected:
    // Loads are filled only once the SDK is set up with an app id.
    AdsSdkTest() { sdk_.initialize("test-app"); }

    static AdsTiming quickTiming() {
        AdsTiming timing;
        // Equal limits leave no room for a random delay.
        timing.minLoadSeconds = timing.maxLoadSeconds = 0.0f;
        timing.videoSeconds = 1.0f;
        return timing;
    }

    Engine& engine() { return engine_; }
    AdsSdk& sdk() { return sdk_; }
    RewardBasedVideoAd& video() { return sdk_.rewardBasedVideo(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.frame(kAdsFrame);
        }
    }
    void runSeconds(float seconds) {
        // The small amount taken off keeps rounding in the summed clock from costing an extra
        // frame. The loop waits on game time, which stands still under a full-screen ad, so call
        // this only while the engine is not paused.
        const double until = engine_.time().time + seconds - 1e-6;
        while (engine_.time().time < until) {
            engine_.frame(kAdsFrame);
        }
    }

    std::vector<std::string> heard;
    // Call it before the load, or the events that come first are missed.
    void listen() {
        video().onAdLoaded.subscribe([this] { heard.push_back("loaded"); });
        video().onAdFailedToLoad.subscribe([this] { heard.push_back("failed"); });
        video().onAdCompleted.subscribe([this] { heard.push_back("completed"); });
        video().onAdClosed.subscribe([this] { heard.push_back("closed"); });
    }

  private:
    Engine engine_;
    // The engine owns the system and this is only a reference to it. engine_ must stay declared
    // above, since members are set up in that order and this one uses it.
    AdsSdk& sdk_ = engine_.addSystem(std::make_unique<AdsSdk>(engine_, quickTiming()));
};

TEST_F(AdsSdkTest, AVideoPlaysOutInFrameTimeWhileTheGamePausesUnderIt) {
    listen();
    video().load("unit");
    frames(1);
    ASSERT_EQ(heard, std::vector<std::string>{"loaded"});
    video().show();
    const double gameTime = engine().time().time;
    frames(2);
    EXPECT_TRUE(video().isShowing());
    EXPECT_TRUE(engine().paused());
    ASSERT_NE(engine().find("AdRewardedVideo"), nullptr);
    EXPECT_NE(engine().find("AdRewardedVideo")->get<ScreenCover>(), nullptr)
        << "the match's markers keep off a showing ad";
    EXPECT_DOUBLE_EQ(engine().time().time, gameTime + kAdsFrame) << "only the showing frame ran";
    // A video of one second takes about 60 frames, so 80 are enough, and a video that never ends
    // fails the checks instead of hanging the test.
    for (int i = 0; i < 80 && video().isShowing(); ++i) {
        engine().frame(kAdsFrame);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "completed", "closed"}));
    frames(1);
    EXPECT_FALSE(engine().paused());
    EXPECT_EQ(engine().find("AdRewardedVideo"), nullptr);
}

TEST_F(AdsSdkTest, ClosingAVideoEarlyOnlyClosesIt) {
    listen();
    video().load("unit");
    frames(1);
    video().show();
    frames(3);
    // Three frames are far short of the full second, so "completed" must not be heard.
    sdk().closeFullScreenAd();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "closed"}));
    EXPECT_FALSE(engine().paused());
}

TEST_F(AdsSdkTest, NoFillAndNoInternetFailEveryLoad) {
    listen();
    sdk().timing.fill = 0.0f;
    video().load("unit");
    frames(1);
    // With the fill back at 1, the second failure can come only from the lost connection.
    sdk().timing.fill = 1.0f;
    engine().device().setInternetReachable(false);
    video().load("unit");
    auto banner = sdk().createBanner("banner", AdPosition::Bottom);
    banner->load();
    banner->show();
    frames(2);
    // The banner's load fails as well, but listen() hears only the video, so two events are
    // expected and not three.
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_EQ(sdk().bannerOnScreen(), nullptr);
    EXPECT_EQ(engine().find("AdBanner"), nullptr);
}

TEST_F(AdsSdkTest, LoadsTakeTheirDelayAndHalfFillServesSomeRequests) {
    sdk().timing.minLoadSeconds = 0.5f;
    sdk().timing.maxLoadSeconds = 0.5f;
    listen();
    video().load("unit");
    // The delay is 0.5 s: after 0.4 s nothing may have come, and after 0.6 s in all the load must
    // have reported.
    runSeconds(0.4f);
    EXPECT_TRUE(heard.empty());
    runSeconds(0.2f);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});

    sdk().timing.minLoadSeconds = sdk().timing.maxLoadSeconds = 0.0f;
    sdk().timing.fill = 0.5f;
    int loaded = 0;
    int failed = 0;
    for (int i = 0; i < 40; ++i) {
        auto page = sdk().createInterstitial("page");
        page->onAdLoaded.subscribe([&] { ++loaded; });
        page->onAdFailedToLoad.subscribe([&] { ++failed; });
        page->load();
        // The page is gone at the end of each pass, so its load has to report within this frame.
        frames(1);
    }
    // Each request must be answered, filled or not. About 20 of each are expected, so the bounds
    // of 5 leave plenty of room for chance.
    EXPECT_EQ(loaded + failed, 40);
    EXPECT_GT(loaded, 5);
    EXPECT_GT(failed, 5);
}

// The keys (a controller's A) find the close button, not the ad's link; the banner, up
// through a match, offers the focus nothing, so a controller's stick steers under it.
TEST_F(AdsSdkTest, InterstitialShowsWithItsCloseButtonAndANewerBannerTakesTheSlot) {
    const UiEvents& ui = engine().addSystem(std::make_unique<UiEvents>(engine()));
    auto page = sdk().createInterstitial("page");
    page->onAdLoaded.subscribe([&] { page->show(); });
    int closed = 0;
    page->onAdClosed.subscribe([&] { ++closed; });
    page->load();
    frames(2);
    ASSERT_TRUE(page->isShowing());
    EXPECT_TRUE(engine().paused());
    SceneObject* panel = engine().find("AdInterstitial");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->get<ScreenCover>(), nullptr);
    // The close button is found by its place as the second child, so a new order of the panel's
    // children breaks this test.
    SceneObject* close = panel->child(1);
    ASSERT_NE(close, nullptr);
    // The first press only gives the button the focus, and the second one presses it.
    engine().input().keyDown("Return");
    EXPECT_EQ(ui.focused(), close);
    EXPECT_EQ(closed, 0);
    engine().input().keyDown("Return");
    EXPECT_EQ(closed, 1);
    frames(1);
    EXPECT_FALSE(engine().paused());

    auto older = sdk().createBanner("banner", AdPosition::Bottom);
    older->load();
    older->show();
    frames(1);
    auto newer = sdk().createBanner("banner", AdPosition::Bottom);
    newer->load();
    newer->show();
    frames(1);
    EXPECT_TRUE(older->isDestroyed());
    EXPECT_EQ(sdk().bannerOnScreen(), newer.get());
    EXPECT_TRUE(ui.focusTargets().empty());
}

} // namespace
} // namespace throng::testing
