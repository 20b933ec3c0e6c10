/*
 * Steps an engine frame by frame and checks what the ad SDK reports through its events and state
 * flags. Loads asked for in one call are answered during later frames, so each check follows one
 * or more frame calls. Both tests build their own engine, so no ad state carries over.
 */
#include "engine/ads/AdsSdk.hpp"

#include "ads/AdsMain.hpp"
#include "engine/core/Engine.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

constexpr float kAdsFrame = 1.0f / 60.0f;

TEST(AdsSdkStandIn, RewardedVideosLoadShowAndEndOneAtATime) {
    Engine engine;
    AdsSdk& sdk = engine.addSystem(std::make_unique<AdsSdk>());
    sdk.initialize(AdsSettings{}.appId);
    RewardBasedVideoAd& video = sdk.rewardBasedVideo();
    std::vector<std::string> heard;
    video.onAdLoaded.subscribe([&] {
        heard.push_back("loaded");
        // Showing from inside the loaded event makes every load play by itself, so two loads give
        // two full loaded, completed, closed runs.
        video.show();
    });
    video.onAdCompleted.subscribe([&] { heard.push_back("completed"); });
    const int closed = video.onAdClosed.subscribe([&] { heard.push_back("closed"); });

    video.load(AdsSettings{}.rewardedUnitId);
    // Asked while the first is still pending, this load must be neither dropped nor merged.
    video.load(AdsSettings{}.rewardedUnitId);
    for (int i = 0; i < 3; ++i) {
        engine.frame(kAdsFrame);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "completed", "closed", "loaded",
                                               "completed", "closed"}));

    heard.clear();
    video.onAdClosed.unsubscribe(closed);
    // An unfinished video must not report completed; closed is missing from the list because its
    // listener was just removed.
    sdk.watchToEnd = false;
    video.load(AdsSettings{}.rewardedUnitId);
    engine.frame(kAdsFrame);
    engine.frame(kAdsFrame);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
}

TEST(AdsSdkStandIn, NothingLoadsBeforeTheSdkIsStartedAndDestroyedAdsStayDark) {
    Engine engine;
    AdsSdk& sdk = engine.addSystem(std::make_unique<AdsSdk>());
    auto banner = sdk.createBanner(AdsSettings{}.bannerUnitId, AdPosition::Bottom);
    auto interstitial = sdk.createInterstitial(AdsSettings{}.interstitialUnitId);
    // These early requests are kept: after AdInit the banner shows without being asked again.
    banner->load();
    banner->show();
    interstitial->load();
    engine.frame(kAdsFrame);
    EXPECT_FALSE(banner->isLoaded());

    SceneObject& holder = engine.createObject("GameManager");
    holder.add<AdsMain>().AdInit();
    EXPECT_EQ(sdk.appId(), AdsSettings{}.appId);
    // Destroyed before the next frame, so its waiting load must not land.
    interstitial->destroy();
    engine.frame(kAdsFrame);
    EXPECT_TRUE(banner->isShowing());
    EXPECT_FALSE(interstitial->isLoaded());
}

} // namespace
} // namespace throng::testing
