#include "engine/ads/AdsSdk.hpp"

namespace throng {

void InterstitialAd::show() {
    if (loaded_ && !destroyed_ && !showing_) {
        showing_ = true;
        closePending_ = true;
    }
}

void RewardBasedVideoAd::load(const std::string& unitId) {
    unitId_ = unitId;
    ++loadsPending_;
    ++loadsRequested_;
}

void RewardBasedVideoAd::show() {
    if (loaded_ && !showing_) {
        loaded_ = false;
        showing_ = true;
        endPending_ = true;
    }
}

void AdsSdk::initialize(const std::string& appId) {
    appId_ = appId;
}

std::shared_ptr<BannerView> AdsSdk::createBanner(const std::string& unitId, AdPosition position) {
    auto banner = std::make_shared<BannerView>(unitId, position);
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> AdsSdk::createInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<InterstitialAd>(unitId);
    interstitials_.push_back(ad);
    return ad;
}

void AdsSdk::endOfFrame() {
    std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
    std::erase_if(interstitials_, [](const auto& weak) { return weak.expired(); });

    // Ends first, so that a video shown this frame plays until the next one.
    if (rewarded_.endPending_) {
        rewarded_.endPending_ = false;
        rewarded_.showing_ = false;
        if (watchToEnd) {
            rewarded_.onAdCompleted.raise();
        }
        rewarded_.onAdClosed.raise();
    }
    for (const auto& weak : interstitials_) {
        if (auto ad = weak.lock(); ad && ad->closePending_) {
            ad->closePending_ = false;
            ad->showing_ = false;
            ad->onAdClosed.raise();
        }
    }

    if (!initialized()) {
        return;
    }
    for (const auto& weak : banners_) {
        if (auto banner = weak.lock(); banner && banner->loadPending_) {
            banner->loadPending_ = false;
            banner->loaded_ = true;
            banner->onAdLoaded.raise();
        }
    }
    for (const auto& weak : interstitials_) {
        if (auto ad = weak.lock(); ad && ad->loadPending_) {
            ad->loadPending_ = false;
            ad->loaded_ = true;
            ad->onAdLoaded.raise();
        }
    }
    // One video at a time: a second load waits until the one on screen has ended.
    if (rewarded_.loadsPending_ > 0 && !rewarded_.showing_) {
        --rewarded_.loadsPending_;
        rewarded_.loaded_ = true;
        rewarded_.onAdLoaded.raise();
    }
}

} // namespace throng
