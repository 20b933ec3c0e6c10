/*
 * Starts the video request and the loading circle independently, so a missing ad manager still
 * leaves the circle turning.
 */
#include "meta/RewardRequest.hpp"

#include "ads/AdsMain.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/SceneObject.hpp"
#include "meta/LoadingCircle.hpp"

namespace throng {

void requestRewardedVideo(AdsMain* ads, SceneObject* camera) {
    if (ads) {
        ads->RequestReward();
    }
    if (auto* circle = camera ? camera->get<LoadingCircle>() : nullptr) {
        circle->StartLoading();
    }
}

void requestRewardedVideo(AdsMain* ads, Engine& engine) {
    Camera* view = Camera::main(engine);
    // Without a main camera a null goes on, which the other overload accepts.
    requestRewardedVideo(ads, view ? &view->object() : nullptr);
}

} // namespace throng
