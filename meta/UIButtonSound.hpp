#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace throng {

class Animation;
class SceneObject;

// On a button: a click as the press goes down (while sound effects are on), the button's own
// animation on request, reward buttons kept hidden when the screen opens offline, and, on a
// button marked for it, a 35 in 100 chance per press of an interstitial.
class UIButtonSound : public Component, public PointerDownHandler {
  public:
    // The button has an Animation of its own to play.
    bool isanimated = false;
    // A press may bring an interstitial.
    bool isadbutton = true;
    // The button offers a rewarded video: hidden when the screen starts offline.
    bool isrewardbutton = false;

    // Out of 100: the presses that ask for an interstitial.
    static constexpr int kAdOdds = 35;
    static constexpr float kClickVolume = 0.3f;

    void onStart() override;
    void onUiPointerDown() override;
    // Bound to buttons: plays the button's animation when it has one.
    void PlayButtonAnim();

    // The last draw of the interstitial chance, 0 to 99.
    int lastDraw() const { return randomadchance; }

  private:
    Ref<Animation> ButtonAnim;
    int randomadchance = 0;
    Ref<SceneObject> GameManager;
};

} // namespace throng
