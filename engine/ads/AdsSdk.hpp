#pragma once
// Our own stand-in for an advertising SDK: banners, interstitials and one rewarded-video
// object per run, with the events a real network raises. Nothing leaves the machine: a load
// asked for during a frame reports "loaded" at the end of that frame, and a shown video is
// watched to its end (or closed early, see watchToEnd) at the end of the next one.

#include "engine/ads/AdEvent.hpp"
#include "engine/core/System.hpp"

#include <memory>
#include <string>
#include <vector>

namespace throng {

// The identifiers a build is published with; scene data, never code.
struct AdsSettings {
    std::string appId = "throng-app-0001";
    std::string bannerUnitId = "throng-banner-0001";
    std::string interstitialUnitId = "throng-interstitial-0001";
    std::string rewardedUnitId = "throng-rewarded-0001";
};

enum class AdPosition { Top, Bottom };

class BannerView {
  public:
    BannerView(std::string unitId, AdPosition position)
        : unitId_(std::move(unitId)), position_(position) {}
    void load() { loadPending_ = !destroyed_; }
    void show() { showing_ = !destroyed_; }
    void hide() { showing_ = false; }
    void destroy() {
        destroyed_ = true;
        showing_ = false;
        loadPending_ = false;
    }
    bool isLoaded() const { return loaded_; }
    bool isShowing() const { return showing_ && loaded_; }
    bool isDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }
    AdPosition position() const { return position_; }

    AdEvent onAdLoaded;
    AdEvent onAdLeftApplication;

  private:
    friend class AdsSdk;
    std::string unitId_;
    AdPosition position_;
    bool loadPending_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

class InterstitialAd {
  public:
    explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}
    void load() { loadPending_ = !destroyed_; }
    void show();
    void destroy() {
        destroyed_ = true;
        loadPending_ = false;
    }
    bool isLoaded() const { return loaded_; }
    bool isShowing() const { return showing_; }
    bool isDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }

    AdEvent onAdLoaded;
    AdEvent onAdClosed;
    AdEvent onAdLeftApplication;

  private:
    friend class AdsSdk;
    std::string unitId_;
    bool loadPending_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool closePending_ = false;
    bool destroyed_ = false;
};

// The one rewarded-video object of the run, handed out by the SDK.
class RewardBasedVideoAd {
  public:
    void load(const std::string& unitId);
    void show();
    bool isLoaded() const { return loaded_; }
    bool isShowing() const { return showing_; }
    int loadsRequested() const { return loadsRequested_; }
    const std::string& unitId() const { return unitId_; }

    AdEvent onAdLoaded;
    AdEvent onAdClosed;
    // Watched to its end: the reward is due.
    AdEvent onAdCompleted;
    AdEvent onAdLeftApplication;

  private:
    friend class AdsSdk;
    std::string unitId_;
    int loadsPending_ = 0;
    int loadsRequested_ = 0;
    bool loaded_ = false;
    bool showing_ = false;
    bool endPending_ = false;
};

class AdsSdk : public EngineSystem {
  public:
    void initialize(const std::string& appId);
    bool initialized() const { return !appId_.empty(); }
    const std::string& appId() const { return appId_; }

    RewardBasedVideoAd& rewardBasedVideo() { return rewarded_; }
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);

    // How the stand-in viewer ends a shown rewarded video: to its end (completed, then
    // closed) or closed early.
    bool watchToEnd = true;

    // Delivers this frame's loads, ends and closes.
    void endOfFrame() override;

  private:
    std::string appId_;
    RewardBasedVideoAd rewarded_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<std::weak_ptr<InterstitialAd>> interstitials_;
};

} // namespace throng
