#include "ads/AdsMain.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

void AdsMain::AdInit() {
    if (AdsSdk* sdk = engine().system<AdsSdk>()) {
        sdk->initialize(settings.appId);
    }
}

void AdsMain::RequestBanner() {}

void AdsMain::RequestPageBanner() {}

void AdsMain::RequestReward() {}

void AdsMain::HandleOnAdLoadedReward() {}

void AdsMain::HandleOnAdLoadedPageBunner() {}

void AdsMain::HandleOnAdClosedReward() {}

void AdsMain::HandleOnAdCompletedReward() {}

void AdsMain::HandleBannerLeftApplication() {}

void AdsMain::HandlePageBannerLeftApplication() {}

void AdsMain::HandleRewardBasedVideoLeftApplication() {}

} // namespace throng
