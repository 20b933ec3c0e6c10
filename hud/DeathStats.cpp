#include "hud/DeathStats.hpp"

#include "ads/AdsMain.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Shown.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/CoinNum.hpp"
#include "meta/GameManager.hpp"
#include "meta/RewardRequest.hpp"
#include "meta/SaveLoad.hpp"
#include "meta/SaveText.hpp"

#include <utility>
#include <vector>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {
constexpr float kLeaveDelay = 2.5f;
// Out of 100: screens that offer the coin bonus.
constexpr int kBonusOdds = 50;
} // namespace

void DeathStats::onStart() {
    start(kDelay);
    ApplyBonusRoll(engine().random().range(0, 100));
    GameManager = refTo(engine().find("GameManager"));
    AdManager = refTo(GameManager ? GameManager->get<AdsMain>() : nullptr);
}

void DeathStats::ApplyBonusRoll(int roll) {
    randomBonuschance = roll;
    setShown(BonusButton, randomBonuschance < kBonusOdds);
    layOutButtons();
}

// The buttons this screen will show stand side by side round the middle, so the row has no
// hole where a button is missing: the videos' buttons go offline, the bonus on one screen in
// two. The leave button keeps its place from the start, as it shows a little later.
void DeathStats::layOutButtons() {
    const bool online = engine().device().internetReachable();
    std::vector<SceneObject*> row;
    for (const auto& [button, shows] :
         {std::pair{WheelButton.get(), online},
          std::pair{BonusButton.get(), online && randomBonuschance < kBonusOdds},
          std::pair{Button.get(), true}}) {
        if (button && shows) {
            row.push_back(button);
        }
    }
    const float middle = 0.5f * static_cast<float>(row.size() - 1);
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (auto* rect = row[i]->get<UiRect>()) {
            const float x = (static_cast<float>(i) - middle) * kButtonStep;
            const float half = 0.5f * (rect->offsetMax.x - rect->offsetMin.x);
            rect->offsetMin.x = x - half;
            rect->offsetMax.x = x + half;
        }
    }
}

Routine DeathStats::Delay() {
    co_await WaitSeconds{kLeaveDelay};
    setShown(Button, true);
}

void DeathStats::RewardWheelButton() {
    waitforwheelreward = true;
    requestRewardedVideo(AdManager.get(), engine());
}

void DeathStats::RewardBonusButton() {
    waitforbonusreward = true;
    requestRewardedVideo(AdManager.get(), engine());
}

void DeathStats::LoadMenu() {
    if (auto* manager = GameManager ? GameManager->get<throng::GameManager>() : nullptr) {
        manager->secondchance_was = false;
        manager->gamecount += 1;
    }
    engine().loadScene("Menu");
}

void DeathStats::onFrame() {
    AdsMain* ads = AdManager.get();
    if (!ads) {
        return;
    }
    if (ads->rewardcompleted) {
        ads->rewardcompleted = false;
        if (waitforwheelreward) {
            waitforwheelreward = false;
            object().setActive(false);
            setShown(FortuneWheelUI, true);
        }
        if (waitforbonusreward) {
            waitforbonusreward = false;
            Text* reward = reward_text.get();
            const int coins = reward ? savetext::parseInt(reward->text).value_or(0) : 0;
            SaveLoad::AddToInt(SaveLine::Coins, coins);
            if (reward) {
                reward->text = "+" + std::to_string(2 * coins);
            }
            if (auto* display = CoinNumTXT ? CoinNumTXT->get<CoinNum>() : nullptr) {
                display->UpdateCoinNum();
            }
        }
        SaveLoad::AddToInt(SaveLine::Ads, 1);
        // One video paid for both presses: the other press must not play a video for nothing.
        if (!waitforwheelreward && !waitforbonusreward) {
            ads->CancelReward();
        }
    }
    if (ads->rewardclosed) {
        ads->rewardclosed = false;
        waitforwheelreward = false;
        waitforbonusreward = false;
    }
}

} // namespace throng
