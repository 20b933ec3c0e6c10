#include "meta/UIButtonSound.hpp"

#include "ads/AdsMain.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/Audio.hpp"
#include "meta/SaveLoad.hpp"
#include "meta/SoundManager.hpp"

namespace throng {

void UIButtonSound::onStart() {
    Engine& e = engine();
    if (isanimated) {
        ButtonAnim = refTo(object().get<Animation>());
    }
    // Checked once: a button hidden for want of a connection stays hidden on this screen.
    if (isrewardbutton && !e.device().internetReachable()) {
        object().setActive(false);
    }
    GameManager = refTo(e.find("GameManager"));
}

void UIButtonSound::onUiPointerDown() {
    Engine& e = engine();
    playScreenSound(e, Sound{"buttonclick"}, kClickVolume);
    // The chance is drawn whether or not the click was heard.
    if (isadbutton) {
        e.random().reseed(e.clock().seedFromNow());
        randomadchance = e.random().range(0, 100);
        if (randomadchance < kAdOdds) {
            if (AdsMain* ads = GameManager ? GameManager->get<AdsMain>() : nullptr) {
                ads->RequestPageBanner();
            }
        }
    }
}

void UIButtonSound::PlayButtonAnim() {
    if (isanimated && ButtonAnim) {
        ButtonAnim->play();
    }
}

} // namespace throng
