#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <array>

namespace throng {

class Button;
class SceneObject;
class Text;

// The reward wheel the results screen opens after its video: one spin for `TurnCost` coins
// turns the wheel five full turns and 1 to 12 twelfths more over 4 seconds, with a smooth start
// and stop, and pays the sector it rests on. The coin counter rolls to each new total and the
// "+N" of the payment shows for a second.
class FortuneWheelManager : public Component {
  public:
    static constexpr int kSectorCount = 12;
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kWheelVolume = 0.5f;

    Ref<Button> TurnButton;
    Ref<SceneObject> ContinueButton;
    // The wheel picture; only its turn about its own z axis is driven.
    Ref<SceneObject> Circle;
    Ref<Text> CoinsDeltaText;
    Ref<Text> CurrentCoinsText;
    int TurnCost = 300;

    // Coins paid for the wheel resting at `angle` degrees (0, -30, ... -330); 0 for others.
    static int PayoutAt(int angle);

    void TurnWheel();
    // A spin that stops on sector `sector` (0..11); TurnWheel draws it.
    void TurnWheelTo(int sector);
    void GiveAwardByAngle();
    void RewardCoins(int awardCoins);

    bool spinning() const { return _isStarted; }
    float restingAngle() const { return _startAngle; }
    int coins() const { return CurrentCoinsAmount; }

    void onStart() override;
    void onFrame() override;

  private:
    Routine HideCoinsDelta();
    Routine UpdateCoinsAmount();
    static constexpr NamedRoutine<FortuneWheelManager> kHideCoinsDelta{
        "HideCoinsDelta", &FortuneWheelManager::HideCoinsDelta};
    static constexpr NamedRoutine<FortuneWheelManager> kUpdateCoinsAmount{
        "UpdateCoinsAmount", &FortuneWheelManager::UpdateCoinsAmount};

    bool _isStarted = false;
    std::array<float, kSectorCount> _sectorsAngles{};
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;
    int CurrentCoinsAmount = 0;
    int PreviousCoinsAmount = 0;
};

} // namespace throng
