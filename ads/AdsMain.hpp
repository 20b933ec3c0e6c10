#pragma once
#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Component.hpp"

#include <array>
#include <memory>

namespace throng {

class Log;

// The game's only contact with the advertising SDK: the bottom banner, interstitials ("page
// banners") and rewarded videos, and the reward flags that the offering screens poll. It sits
// on "GameManager" and so serves the menu and every match.
//
// Rewards are fair: a rewarded video plays only for a press that asked for one. A follow-up
// video (four completions in ten ask for another) is fetched ahead and plays at the next press
// at once; a screen that stops waiting withdraws its press, so a late video never plays for
// nothing.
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
    // A reward button was pressed: a video is fetched (or the one fetched ahead is shown).
    void RequestReward();
    // The screen that pressed no longer waits: presses not yet shown are dropped.
    void CancelReward();

    void HandleOnAdLoadedReward();
    void HandleOnAdLoadedPageBunner();
    void HandleOnAdClosedReward();
    void HandleOnAdCompletedReward();
    void HandleBannerLeftApplication();
    void HandlePageBannerLeftApplication();
    void HandleRewardBasedVideoLeftApplication();

    // The frame tick's work on a completion, with the follow-up roll (0..99) given.
    void TakeCompletion(int roll);
    int followUpRoll() const { return secondvideochance; }
    // Presses that wait for a video to show.
    int pressesWaiting() const { return shared_ ? shared_->pressesWaiting : 0; }

    void onFrame() override;

  private:
    // What every copy of the component in a run shares: the completion the SDK reported
    // (`completedreward`, one per run) and the presses that wait for a video.
    struct Shared {
        bool completedreward = false;
        int pressesWaiting = 0;
    };
    static void ShowIfPressed(Shared& shared, RewardBasedVideoAd& video, Log& log);
    void LoadRewardVideo();
    void DropPageBanner();
    void UnsubscribeReward();

    AdsSdk* sdk_ = nullptr;
    std::shared_ptr<Shared> shared_;
    // The component that turns the shared completion into `rewardcompleted`.
    bool ownsShared_ = false;
    std::shared_ptr<BannerView> bannerView;
    int bannerLeftHandler_ = 0;
    std::shared_ptr<InterstitialAd> pageBanner;
    std::array<int, 2> pageBannerHandlers_{};
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::array<int, 4> rewardHandlers_{};
    bool rewardSubscribed_ = false;
    int secondvideochance = 0;
};

} // namespace throng
