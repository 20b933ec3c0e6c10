#pragma once
// Our own stand-in for an advertising SDK: banners, interstitials and one rewarded-video
// object per run, with the events a real network raises. Nothing leaves the machine: the ads
// are our own placeholder panels (a banner strip, a full-screen page with a close button, a
// "video" that counts down), a load takes a short random delay of real frame time, and a share
// of loads (all of them offline) fail with the no-fill event.
//
// While a full-screen ad is up the engine is paused, as a phone pauses the app under it: the
// ad counts down in the frame's own time and the match under it stands still.

#include "engine/ads/AdEvent.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

#include <memory>
#include <string>
#include <vector>

namespace throng {

class Engine;
class SceneObject;
class Text;

// The identifiers a build is published with. They are settings, read from the environment
// (THRONG_AD_APP_ID, THRONG_AD_BANNER_ID, THRONG_AD_INTERSTITIAL_ID, THRONG_AD_REWARDED_ID)
// over these placeholders, and never written to the log.
struct AdsSettings {
    std::string appId = "throng-app-0001";
    std::string bannerUnitId = "throng-banner-0001";
    std::string interstitialUnitId = "throng-interstitial-0001";
    std::string rewardedUnitId = "throng-rewarded-0001";

    static AdsSettings fromEnvironment();
};

enum class AdPosition { Top, Bottom };

// How long the stand-in's ads take and how often they come.
struct AdsTiming {
    // Share of load requests that the network fills, 0 to 1.
    float fill = 1.0f;
    // A load reports after a random delay in this range, in seconds of frame time.
    float minLoadSeconds = 0.3f;
    float maxLoadSeconds = 1.2f;
    // A rewarded video plays this long before it counts as watched.
    float videoSeconds = 5.0f;
    // An interstitial closes itself after this long when nobody presses its close button.
    float interstitialSeconds = 5.0f;
};

// One load on its way: it reports after `delay` seconds.
struct PendingLoad {
    bool started = false;
    float delay = 0.0f;
};

class BannerView {
  public:
    BannerView(std::string unitId, AdPosition position)
        : unitId_(std::move(unitId)), position_(position) {}
    void load();
    void show() { showing_ = !destroyed_; }
    void hide() { showing_ = false; }
    void destroy();
    bool isLoaded() const { return loaded_; }
    bool isShowing() const { return showing_ && loaded_ && !destroyed_; }
    bool isDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }
    AdPosition position() const { return position_; }

    AdEvent onAdLoaded;
    AdEvent onAdFailedToLoad;
    AdEvent onAdLeftApplication;

  private:
    friend class AdsSdk;
    std::string unitId_;
    AdPosition position_;
    std::vector<PendingLoad> loads_;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

class InterstitialAd {
  public:
    explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}
    void load();
    void show();
    void destroy();
    bool isLoaded() const { return loaded_; }
    bool isShowing() const { return showing_; }
    bool isDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }

    AdEvent onAdLoaded;
    AdEvent onAdFailedToLoad;
    AdEvent onAdClosed;
    AdEvent onAdLeftApplication;

  private:
    friend class AdsSdk;
    std::string unitId_;
    std::vector<PendingLoad> loads_;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    float shownFor_ = 0.0f;
};

// The one rewarded-video object of the run, handed out by the SDK. Loads queue up: one video
// is loaded at a time, and the next load starts once it has been shown.
class RewardBasedVideoAd {
  public:
    void load(const std::string& unitId);
    void show();
    bool isLoaded() const { return loaded_; }
    bool isShowing() const { return showing_; }
    int loadsRequested() const { return loadsRequested_; }
    int loadsPending() const { return static_cast<int>(loads_.size()); }
    const std::string& unitId() const { return unitId_; }
    // Seconds left on the video on screen.
    float secondsLeft() const { return secondsLeft_; }

    AdEvent onAdLoaded;
    AdEvent onAdFailedToLoad;
    AdEvent onAdClosed;
    // Watched to its end: the reward is due.
    AdEvent onAdCompleted;
    AdEvent onAdLeftApplication;

  private:
    friend class AdsSdk;
    std::string unitId_;
    std::vector<PendingLoad> loads_;
    int loadsRequested_ = 0;
    bool loaded_ = false;
    bool showing_ = false;
    bool started_ = false;
    float secondsLeft_ = 0.0f;
};

class AdsSdk : public EngineSystem {
  public:
    explicit AdsSdk(Engine& engine, AdsTiming timing = {}, std::uint32_t seed = 1);
    ~AdsSdk() override;

    void initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }

    RewardBasedVideoAd& rewardBasedVideo() { return rewarded_; }
    // The SDK keeps a banner until it is destroyed. One banner shows per position: a newer
    // one at the same place takes over, and the older one is destroyed.
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);

    AdsTiming timing;

    // What a hand does on the panels; tests and the autoplay bot call these too.
    void closeFullScreenAd();
    // The "visit" link of the banner (the newest showing one), the interstitial or the video
    // on screen: the player leaves the application.
    void visitBanner();
    void visitFullScreenAd();
    bool fullScreenAdShowing() const;
    // Interstitials that exist and were not destroyed.
    int interstitialsAlive() const;
    // The newest banner on screen, or none.
    BannerView* bannerOnScreen() const;

    // Counts loads down, ends videos, raises the events, and keeps the panels and the
    // engine's pause in step with what shows.
    void endOfFrame() override;

  private:
    bool takeLoad(std::vector<PendingLoad>& loads, float dt, bool& filled);
    void stepRewarded(float dt);
    void stepInterstitials(float dt);
    void stepBanners(float dt);
    void syncPanels();
    void endVideo(bool watched);
    InterstitialAd* interstitialOnScreen() const;

    Engine& engine_;
    Random random_;
    bool initialized_ = false;
    std::string appId_;
    RewardBasedVideoAd rewarded_;
    std::vector<std::shared_ptr<BannerView>> banners_;
    std::vector<std::weak_ptr<InterstitialAd>> interstitials_;

    Ref<SceneObject> bannerPanel_;
    const BannerView* bannerShown_ = nullptr;
    Ref<SceneObject> fullScreenPanel_;
    Ref<Text> countdown_;
    bool panelIsVideo_ = false;
    bool pausedByAd_ = false;
};

} // namespace throng
