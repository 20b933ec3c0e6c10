#pragma once
#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Component.hpp"

namespace throng {

// The game's only contact with the advertising SDK: the bottom banner, interstitials ("page
// banners") and rewarded videos, and the reward flags that the offering screens poll. It sits
// on "GameManager" and so serves the menu and every match.
//
// For now only the SDK's start is real; the placements arrive with the ads work.
class AdsMain : public Component {
  public:
    // The published identifiers; set on the scene object.
    AdsSettings settings;

    // A rewarded video has been watched to its end; the screen that pays clears it.
    bool rewardcompleted = false;
    // A rewarded video has been closed; the screen that waited clears it.
    bool rewardclosed = false;

    void AdInit();
    void RequestBanner();
    void RequestPageBanner();
    void RequestReward();

    void HandleOnAdLoadedReward();
    void HandleOnAdLoadedPageBunner();
    void HandleOnAdClosedReward();
    void HandleOnAdCompletedReward();
    void HandleBannerLeftApplication();
    void HandlePageBannerLeftApplication();
    void HandleRewardBasedVideoLeftApplication();
};

} // namespace throng
