#include "hud/SecondChance.hpp"

#include "ads/AdsMain.hpp"
#include "arena/StartOfLevel.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Shown.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/PlayerList.hpp"
#include "meta/RewardRequest.hpp"
#include "meta/SaveLoad.hpp"

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {
constexpr float kDrainAfterWatch = 10.0f;
constexpr const char* kPlayerTemplate = "PlayerPrefab/Player";
} // namespace

void SecondChance::onStart() {
    Engine& e = engine();
    GameManager = refTo(e.find("GameManager"));
    SceneObject* top = e.find("TopManager");
    TopManager = refTo(top ? top->get<PlayerList>() : nullptr);
    SceneObject* spawns = e.find("MobSpawns");
    Spawns = refTo(spawns ? spawns->get<StartOfLevel>() : nullptr);
    AdManager = refTo(GameManager ? GameManager->get<AdsMain>() : nullptr);
    Camera* view = Camera::main(e);
    CurCamera = refTo(view ? &view->object() : nullptr);

    if (SaveLoad::LoadInt(SaveLine::Coins) > kReviveCost) {
        setShown(WatchBuyGroup, true);
        setShown(WatchOnlyGroup, false);
    }
    // The old HUD's leaderboard stops drawing.
    if (PlayerList* board = TopManager.get()) {
        board->Slots.clear();
    }
    e.destroy(Slots.get());
}

void SecondChance::ReviveForWatch() {
    requestRewardedVideo(AdManager.get(), CurCamera.get());
    reducespeed = kDrainAfterWatch;
    waitforsecondchance = true;
}

void SecondChance::ReviveForCoin() {
    // The buy button shows only with more than the price; a stray press cannot go below it.
    if (SaveLoad::LoadInt(SaveLine::Coins) > kReviveCost) {
        Revive(true);
    }
}

void SecondChance::NoThanks() {
    // A video that has not started by now would play for a screen that is gone.
    if (waitforsecondchance && AdManager) {
        AdManager->CancelReward();
    }
    waitforsecondchance = false;
    setShown(GameBG, false);
    setShown(DeathBG, true);
}

void SecondChance::onFrame() {
    if (revived_) {
        return;
    }
    if (Image* circle = TimeCircle.get()) {
        circle->fillAmount -= engine().time().deltaTime / reducespeed;
        if (circle->fillAmount <= 0.0f) {
            NoThanks();
        }
    }
    AdsMain* ads = AdManager.get();
    if (!ads) {
        return;
    }
    if (ads->rewardcompleted) {
        ads->rewardcompleted = false;
        if (waitforsecondchance) {
            Revive(false);
        }
    }
    if (ads->rewardclosed) {
        ads->rewardclosed = false;
        setShown(GameBG, false);
        setShown(DeathBG, true);
    }
}

void SecondChance::Revive(bool forCoins) {
    Engine& e = engine();
    revived_ = true;
    // Paid in coins while the video still loads: it must not play over the match afterwards,
    // nor count as watched.
    if (forCoins && waitforsecondchance && AdManager) {
        AdManager->CancelReward();
    }
    waitforsecondchance = false;
    // The old camera takes the old HUD with it: this offer and the old results panel.
    e.destroy(CurCamera.get());

    e.random().reseed(e.clock().seedFromNow());
    Vec3 at{0.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    if (StartOfLevel* start = Spawns.get(); start && !start->spawns.empty()) {
        // Every point but the last can be chosen; a single point is always the one.
        const int count = static_cast<int>(start->spawns.size());
        const int index = e.random().range(0, count - 1);
        if (SceneObject* point = start->spawns[static_cast<std::size_t>(index)].get()) {
            at = point->transform().position();
            turn = point->transform().rotation();
        }
    } else {
        e.log().warn("second chance: no spawn points; the crowd comes back at the centre");
    }
    e.instantiate(Template{kPlayerTemplate}, at, turn);
    if (forCoins) {
        SaveLoad::AddToInt(SaveLine::Coins, -kReviveCost);
    }
    if (PlayerList* board = TopManager.get()) {
        board->RefreshNewList();
    }
}

} // namespace throng
