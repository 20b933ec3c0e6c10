#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class AdsMain;
class SceneObject;
class Text;

// The results screen of one life: place, ganks and the coins of the match ("+N", the only
// store of N), a bonus video that pays N again on one screen in two, a video that opens the
// reward wheel, and a leave button shown 2.5 seconds after the screen first shows.
class DeathStats : public Component {
  public:
    Ref<Text> victory_text;
    Ref<Text> ranks_text;
    Ref<Text> ganks_text;
    Ref<Text> reward_text;
    // The leave button, the bonus video's button, the wheel video's button, the wheel panel
    // and the coin display.
    Ref<SceneObject> Button;
    Ref<SceneObject> BonusButton;
    Ref<SceneObject> WheelButton;
    Ref<SceneObject> FortuneWheelUI;
    Ref<SceneObject> CoinNumTXT;

    void RewardWheelButton();
    void RewardBonusButton();
    // Back to the menu: the match counts as left and the revive offer is open again.
    void LoadMenu();

    // Centre to centre, in reference pixels, of the buttons along the bottom.
    static constexpr float kButtonStep = 330.0f;

    // The start roll (0..99): below 50 shows the bonus button.
    void ApplyBonusRoll(int roll);
    bool waitingForBonus() const { return waitforbonusreward; }
    bool waitingForWheel() const { return waitforwheelreward; }

    void onStart() override;
    void onFrame() override;

  private:
    Routine Delay();
    static constexpr NamedRoutine<DeathStats> kDelay{"Delay", &DeathStats::Delay};
    void layOutButtons();

    int randomBonuschance = 0;
    bool waitforbonusreward = false;
    bool waitforwheelreward = false;
    Ref<SceneObject> GameManager;
    Ref<AdsMain> AdManager;
};

} // namespace throng
