#pragma once
#include "ads/AdsMain.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Engine.hpp"
#include "tests/game/meta/SaveFileFixture.hpp"

#include <gtest/gtest.h>

namespace throng::testing {

inline constexpr float kAdsFrame = 1.0f / 60.0f;

// The stand-in SDK with loads that report at the end of the frame they were asked in and
// videos of one second, and a "GameManager" with its AdsMain started.
class AdsTest : public SaveFileTest {
  protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        AdsTiming timing;
        timing.minLoadSeconds = timing.maxLoadSeconds = 0.0f;
        timing.videoSeconds = 1.0f;
        sdk_ = &engine().addSystem(std::make_unique<AdsSdk>(engine(), timing));
        ads_ = &engine().createObject("GameManager").add<AdsMain>();
        ads_->AdInit();
        SaveLoadSystem::SaveLoad::SetDefault();
    }

    AdsSdk& sdk() { return *sdk_; }
    AdsMain& ads() { return *ads_; }
    RewardBasedVideoAd& video() { return sdk_->rewardBasedVideo(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine().frame(kAdsFrame);
        }
    }
    // Frames until the video on screen has played out (at most `limit`).
    void watchVideo(int limit = 200) {
        for (int i = 0; i < limit && !video().isShowing(); ++i) {
            engine().frame(kAdsFrame);
        }
        for (int i = 0; i < limit && video().isShowing(); ++i) {
            engine().frame(kAdsFrame);
        }
    }

  private:
    AdsSdk* sdk_ = nullptr;
    AdsMain* ads_ = nullptr;
};

} // namespace throng::testing
