/*
 * Both displays read the saved coin count at each refresh and keep no number of their own, so a
 * new amount shows only after the next refresh.
 */
#include "meta/CoinNum.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/SaveLoad.hpp"

namespace throng {

namespace {
std::string coinsHeld() {
    return std::to_string(SaveLoadSystem::SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Coins));
}
} // namespace

void CoinNum::UpdateCoinNum() {
    if (Text* text = object().get<Text>()) {
        text->text = coinsHeld();
    }
}

void CoinNum::onEnable() {
    UpdateCoinNum();
}

void CoinNum::onStart() {
    UpdateCoinNum();
}

void DonutManager::UpdateCoins() {
    if (Text* text = CoinText.get()) {
        text->text = coinsHeld();
    }
}

void DonutManager::onStart() {
    UpdateCoins();
}

} // namespace throng
