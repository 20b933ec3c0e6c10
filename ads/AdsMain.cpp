/*
 * Links the advertising SDK's callbacks to the component and turns a watched video into a reward
 * flag. AdInit has to run first, since without `sdk_` the request methods create no ad and count
 * no press. Waiting presses and the completion flag sit in one Shared block that the SDK handlers
 * hold too, so they work after a component is gone. A completion takes two steps: the handler
 * raises the shared flag, and the owning component's next frame tick clears it and calls
 * TakeCompletion.
 */
#include "ads/AdsMain.hpp"

#include "engine/core/Engine.hpp"
#include "meta/SaveLoad.hpp"

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {
// Out of 100: completed videos that are followed by another one.
constexpr int kFollowUpOdds = 40;

// Called once for each banner or interstitial request, right after it starts loading, so the saved
// total counts requests rather than ads seen. Rewarded videos are not counted.
void countAd() {
    SaveLoad::AddToInt(SaveLine::Ads, 1);
}
} // namespace

void AdsMain::AdInit() {
    sdk_ = engine().system<AdsSdk>();
    if (!sdk_) {
        return;
    }
    sdk_->initialize(settings.appId);
    // The first one in the run keeps the shared state; the menu's later copies join it.
    if (!shared_) {
        SceneObject* first = engine().find("GameManager");
        AdsMain* owner = first ? first->get<AdsMain>() : nullptr;
        if (owner && owner != this && owner->shared_) {
            shared_ = owner->shared_;
        } else {
            shared_ = std::make_shared<Shared>();
            // Only the creator of the block acts on it in onFrame, so one completion is not taken
            // again by every copy that joined.
            ownsShared_ = true;
        }
    }
    rewardBasedVideo = &sdk_->rewardBasedVideo();
    // A repeated AdInit would otherwise overwrite the handler ids below and leave the old handlers
    // subscribed with no way to remove them.
    UnsubscribeReward();
    // The handlers outlive a copy of the component: a copy's loaded handler still shows a
    // pressed-for video and its completed handler still reports the run's completion.
    const Ref<AdsMain> self(this);
    // The handlers keep the block alive by sharing it, but hold the video and the log as plain
    // pointers, so those two must outlive the subscriptions.
    const std::shared_ptr<Shared> shared = shared_;
    RewardBasedVideoAd* video = rewardBasedVideo;
    Log* log = &engine().log();
    rewardHandlers_[0] = video->onAdLoaded.subscribe([self, shared, video, log] {
        if (AdsMain* ads = self.get()) {
            ads->HandleOnAdLoadedReward();
        } else {
            ShowIfPressed(*shared, *video, *log);
        }
    });
    rewardHandlers_[1] = video->onAdClosed.subscribe([self] {
        if (AdsMain* ads = self.get()) {
            ads->HandleOnAdClosedReward();
        }
    });
    // Needs no component at all. If several copies are subscribed, each sets the same flag to
    // true, which still makes one completion.
    rewardHandlers_[2] =
        video->onAdCompleted.subscribe([shared] { shared->completedreward = true; });
    rewardHandlers_[3] = video->onAdLeftApplication.subscribe([self] {
        if (AdsMain* ads = self.get()) {
            ads->HandleRewardBasedVideoLeftApplication();
        }
    });
    rewardSubscribed_ = true;
}

void AdsMain::UnsubscribeReward() {
    if (rewardSubscribed_ && rewardBasedVideo) {
        rewardBasedVideo->onAdLoaded.unsubscribe(rewardHandlers_[0]);
        rewardBasedVideo->onAdClosed.unsubscribe(rewardHandlers_[1]);
        rewardBasedVideo->onAdCompleted.unsubscribe(rewardHandlers_[2]);
        rewardBasedVideo->onAdLeftApplication.unsubscribe(rewardHandlers_[3]);
    }
    rewardSubscribed_ = false;
}

void AdsMain::RequestBanner() {
    if (!sdk_) {
        return;
    }
    bannerView = sdk_->createBanner(settings.bannerUnitId, AdPosition::Bottom);
    // Weak, because the view holds this handler: a strong pointer in it would make the view keep
    // itself alive.
    const std::weak_ptr<BannerView> banner = bannerView;
    const Ref<AdsMain> self(this);
    bannerLeftHandler_ = bannerView->onAdLeftApplication.subscribe([self, banner] {
        // If the component is gone or holds another banner by now, the view that raised the event
        // is destroyed directly.
        if (AdsMain* ads = self.get(); ads && ads->bannerView == banner.lock()) {
            ads->HandleBannerLeftApplication();
        } else if (auto view = banner.lock()) {
            view->destroy();
        }
    });
    bannerView->load();
    bannerView->show();
    countAd();
}

void AdsMain::DropPageBanner() {
    if (pageBanner) {
        pageBanner->onAdLoaded.unsubscribe(pageBannerHandlers_[0]);
        pageBanner->onAdLeftApplication.unsubscribe(pageBannerHandlers_[1]);
        pageBanner->destroy();
        pageBanner.reset();
    }
}

void AdsMain::RequestPageBanner() {
    if (!sdk_) {
        return;
    }
    // One interstitial at a time: the old one must go while `pageBannerHandlers_` still holds its
    // ids.
    DropPageBanner();
    pageBanner = sdk_->createInterstitial(settings.interstitialUnitId);
    const Ref<AdsMain> self(this);
    const std::weak_ptr<InterstitialAd> page = pageBanner;
    pageBannerHandlers_[0] = pageBanner->onAdLoaded.subscribe([self, page] {
        if (AdsMain* ads = self.get()) {
            ads->HandleOnAdLoadedPageBunner();
        } else if (auto ad = page.lock()) {
            ad->show();
        }
    });
    pageBannerHandlers_[1] = pageBanner->onAdLeftApplication.subscribe([self] {
        if (AdsMain* ads = self.get()) {
            ads->HandlePageBannerLeftApplication();
        }
    });
    // Loading starts after both handlers are in place, so the loaded event cannot be missed.
    pageBanner->load();
    countAd();
}

void AdsMain::LoadRewardVideo() {
    if (rewardBasedVideo) {
        rewardBasedVideo->load(settings.rewardedUnitId);
    }
    engine().log().write("LOADING REWARD AD");
}

void AdsMain::RequestReward() {
    if (!rewardBasedVideo || !shared_) {
        engine().log().write("LOADING REWARD AD");
        return;
    }
    // Counted before anything is shown, because ShowIfPressed plays only for a count above 0. With
    // a video ready the count goes from 0 to 1 and straight back to 0.
    ++shared_->pressesWaiting;
    // A video fetched ahead plays at once; otherwise one is fetched for this press.
    if (rewardBasedVideo->isLoaded() && !rewardBasedVideo->isShowing()) {
        engine().log().write("LOADING REWARD AD");
        HandleOnAdLoadedReward();
        return;
    }
    LoadRewardVideo();
}

void AdsMain::CancelReward() {
    if (shared_) {
        // Withdraws the presses of every copy that shares the block. A load under way goes on, and
        // its video then stays unplayed until the next press.
        shared_->pressesWaiting = 0;
    }
}

void AdsMain::ShowIfPressed(Shared& shared, RewardBasedVideoAd& video, Log& log) {
    log.write("LOADED REWARD AD");
    // Each video uses up one press. When two copies hear the same load with one press waiting, the
    // first takes it and the second finds 0.
    if (shared.pressesWaiting > 0 && video.isLoaded() && !video.isShowing()) {
        --shared.pressesWaiting;
        video.show();
    }
}

void AdsMain::HandleOnAdLoadedReward() {
    if (shared_ && rewardBasedVideo) {
        ShowIfPressed(*shared_, *rewardBasedVideo, engine().log());
    }
}

void AdsMain::HandleOnAdLoadedPageBunner() {
    if (pageBanner) {
        pageBanner->show();
    }
}

void AdsMain::HandleOnAdClosedReward() {
    rewardclosed = true;
}

void AdsMain::HandleOnAdCompletedReward() {
    if (shared_) {
        shared_->completedreward = true;
    }
}

// A new banner comes only when a game manager next starts (the next return to the menu).
void AdsMain::HandleBannerLeftApplication() {
    if (bannerView) {
        bannerView->onAdLeftApplication.unsubscribe(bannerLeftHandler_);
        bannerView->destroy();
        bannerView.reset();
    }
}

void AdsMain::HandlePageBannerLeftApplication() {
    DropPageBanner();
}

// Until a game manager next starts and subscribes its own, videos still load on request but
// are neither shown nor reported by this component.
void AdsMain::HandleRewardBasedVideoLeftApplication() {
    UnsubscribeReward();
}

void AdsMain::TakeCompletion(int roll) {
    secondvideochance = roll;
    // A roll of 39 fetches a follow-up and 40 does not. No press is added, so the fetched video
    // waits; the reward is granted either way.
    if (secondvideochance < kFollowUpOdds) {
        LoadRewardVideo();
    }
    rewardcompleted = true;
}

void AdsMain::onFrame() {
    // `ownsShared_` is tested first because it is set only together with `shared_`, which makes
    // the dereference valid.
    if (!ownsShared_ || !shared_->completedreward) {
        return;
    }
    shared_->completedreward = false;
    Engine& e = engine();
    e.random().reseed(e.clock().seedFromNow());
    TakeCompletion(e.random().range(0, 100));
}

} // namespace throng
