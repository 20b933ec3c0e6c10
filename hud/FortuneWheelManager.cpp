/*
 * Runs a paid spin of the prize wheel, from the coin check to the saved total. TurnWheelTo takes
 * the cost from the total in memory, fixes the final angle and raises _isStarted; onFrame then
 * eases the picture to that angle and, once the time is up, pays by where the wheel rests.
 * UpdateCoinsAmount trails behind, rolling the displayed number from PreviousCoinsAmount to
 * CurrentCoinsAmount.
 */
#include "hud/FortuneWheelManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Shown.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/SaveLoad.hpp"
#include "meta/SoundManager.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {
// Must stay a whole number of 360-degree turns: the fmod that ends a spin drops them and leaves
// just the sector's angle.
constexpr float kFullTurns = 1800.0f;
constexpr float kSectorStep = 30.0f;
constexpr float kCounterRollSeconds = 0.5f;
constexpr float kDeltaShownSeconds = 1.0f;

// Payouts by resting angle: index k is the wheel resting at -30 k degrees.
constexpr std::array<int, FortuneWheelManager::kSectorCount> kPayouts{100, 10, 30, 70, 10, 20,
                                                                      90,  10, 30, 50, 10, 20};

void showCoins(const Ref<Text>& text, int coins) {
    if (Text* t = text.get()) {
        t->text = std::to_string(coins);
    }
}
} // namespace

// The angle becomes a table index: -90 gives k = 3 and pays 70. Positive angles, angles between
// steps, and -360 or beyond pay 0.
int FortuneWheelManager::PayoutAt(int angle) {
    if (angle > 0 || angle % static_cast<int>(kSectorStep) != 0) {
        return 0;
    }
    const int k = -angle / static_cast<int>(kSectorStep);
    return k < kSectorCount ? kPayouts[static_cast<std::size_t>(k)] : 0;
}

// On the panel's first showing: the coins are read then, after the match has paid its own.
void FortuneWheelManager::onStart() {
    CurrentCoinsAmount = PreviousCoinsAmount = SaveLoad::LoadInt(SaveLine::Coins);
    showCoins(CurrentCoinsText, CurrentCoinsAmount);
    // Without the coins for a spin the way on is open at once: the panel is never a dead end.
    if (CurrentCoinsAmount < TurnCost) {
        if (Button* button = TurnButton.get()) {
            button->interactable = false;
        }
        setShown(ContinueButton, true);
    }
}

void FortuneWheelManager::TurnWheel() {
    TurnWheelTo(engine().random().range(0, kSectorCount));
}

void FortuneWheelManager::TurnWheelTo(int sector) {
    if (CurrentCoinsAmount < TurnCost || _isStarted) {
        return;
    }
    _currentLerpRotationTime = 0.0f;
    for (int i = 0; i < kSectorCount; ++i) {
        _sectorsAngles[static_cast<std::size_t>(i)] = kSectorStep * static_cast<float>(i + 1);
    }
    const int r = std::clamp(sector, 0, kSectorCount - 1);
    // Negative, as PayoutAt expects. Sector 0 gives -(30 + 1800) = -1830, which rests at -30 and
    // pays 10; sector 11 gives -2160, which rests at 0 and pays 100.
    _finalAngle = -(_sectorsAngles[static_cast<std::size_t>(r)] + kFullTurns);
    _isStarted = true;
    // Taken before the cost comes off, so the counter has the old total to roll down from.
    PreviousCoinsAmount = CurrentCoinsAmount;
    CurrentCoinsAmount -= TurnCost;
    start(kHideCoinsDelta);
    start(kUpdateCoinsAmount);
    playScreenSound(engine(), Sound{"spin"}, kWheelVolume);
}

void FortuneWheelManager::onFrame() {
    if (!_isStarted) {
        return;
    }
    if (Button* button = TurnButton.get()) {
        button->interactable = false;
        setShown(button, false);
    }
    _currentLerpRotationTime += engine().time().deltaTime;
    if (_currentLerpRotationTime > kSpinSeconds) {
        _isStarted = false;
        _currentLerpRotationTime = kSpinSeconds;
        // Set before the award, which reads it.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        GiveAwardByAngle();
        start(kHideCoinsDelta);
    }
    const float t = std::clamp(_currentLerpRotationTime / kSpinSeconds, 0.0f, 1.0f);
    // The slope is zero at both ends. At t = 1 this is 1, so the last frame draws _finalAngle even
    // though _startAngle has just changed.
    const float eased = t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
    const float angle = _startAngle + (_finalAngle - _startAngle) * eased;
    if (SceneObject* wheel = Circle.get()) {
        wheel->transform().setLocalRotation(fromEulerDegrees(Vec3{0.0f, 0.0f, angle}));
    }
}

void FortuneWheelManager::GiveAwardByAngle() {
    RewardCoins(PayoutAt(static_cast<int>(_startAngle)));
}

void FortuneWheelManager::RewardCoins(int awardCoins) {
    CurrentCoinsAmount += awardCoins;
    if (Text* delta = CoinsDeltaText.get()) {
        delta->text = "+" + std::to_string(awardCoins);
        setShown(delta, true);
    }
    start(kUpdateCoinsAmount);
    setShown(ContinueButton, true);
    playScreenSound(engine(), Sound{"coins"}, kWheelVolume);
    // The stored total has both cost and payout in it: 500 coins, less 300, plus 70, is saved as
    // 270.
    SaveLoad::Save(SaveLine::Coins, std::to_string(CurrentCoinsAmount));
}

Routine FortuneWheelManager::HideCoinsDelta() {
    co_await WaitSeconds{kDeltaShownSeconds};
    setShown(CoinsDeltaText.get(), false);
}

Routine FortuneWheelManager::UpdateCoinsAmount() {
    float elapsed = 0.0f;
    while (elapsed < kCounterRollSeconds) {
        const float t = elapsed / kCounterRollSeconds;
        // Rolling from 500 to 200, the counter reads 350 after 0.25 seconds.
        const float shown = static_cast<float>(PreviousCoinsAmount) +
                            static_cast<float>(CurrentCoinsAmount - PreviousCoinsAmount) * t;
        showCoins(CurrentCoinsText, static_cast<int>(std::floor(shown)));
        elapsed += engine().time().deltaTime;
        co_await WaitFrame{};
    }
    // The loop ends before drawing t = 1, so the exact total is shown here and becomes the next
    // roll's start.
    PreviousCoinsAmount = CurrentCoinsAmount;
    showCoins(CurrentCoinsText, CurrentCoinsAmount);
}

} // namespace throng
