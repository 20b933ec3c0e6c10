/*
 * Runs the menu from the draw of the next match's length to the opening of a level. onStart passes
 * the length to the GameManager component and puts up the video offers when the internet is
 * reachable. A reward button only sets a wait flag and asks for a video; onFrame later reads the
 * flags on AdsMain and pays what is waited for. LoadRandomScene starts a load that onFrame lets
 * open.
 */
#include "meta/MenuManager.hpp"

#include "ads/AdsMain.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Shown.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/CoinNum.hpp"
#include "meta/CosmeticManager.hpp"
#include "meta/GameManager.hpp"
#include "meta/RewardRequest.hpp"
#include "meta/SaveLoad.hpp"

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {
// Out of 100: menus that offer bonus minions.
constexpr int kBonusMobOdds = 35;
// While the level loads the bar fills to half its progress; once loaded it runs to full at
// this many seconds per bar, and the level opens when the bar is full.
constexpr float kBarFillSeconds = 1.25f;
// Below this the bar shows half of p, so it stands under 0.45 when the second phase begins; from
// 0.45 the remaining 0.55 takes about 0.69 seconds.
constexpr float kLoaded = 0.9f;
} // namespace

// The bounds differ: 14 wins still give levels 1 to 3, 15 and 30 both give 1 to 6, and 31 is the
// first count to give 1 to 9.
MenuManager::LevelRange MenuManager::LevelsFor(int wins) {
    if (wins < 15) {
        return {1, 3};
    }
    if (wins <= 30) {
        return {1, 6};
    }
    return {1, 9};
}

std::string MenuManager::lengthText(int minutes) {
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

void MenuManager::onStart() {
    Engine& e = engine();
    achwincount = SaveLoad::LoadInt(SaveLine::Wins);
    scene = -1;
    GameManager = refTo(e.find("GameManager"));

    e.random().reseed(e.clock().seedFromNow());
    // The upper bound is left out, so this draws 1, 2 or 3 minutes.
    randomtime = e.random().range(1, 4);
    if (auto* manager = GameManager ? GameManager->get<throng::GameManager>() : nullptr) {
        manager->randomtime = randomtime;
    }
    if (Text* length = time.get()) {
        length->text = lengthText(randomtime);
    }
    e.random().reseed(e.clock().seedFromNow());
    const int d = e.random().range(0, 100);
    AdManager = refTo(GameManager ? GameManager->get<AdsMain>() : nullptr);
    // Offline, the offers keep the state the scene gave them; the length above is already drawn
    // and shown.
    if (!e.device().internetReachable()) {
        return;
    }
    if (d < kBonusMobOdds) {
        setShown(bonusmobbutton, true);
    }
    setShown(donutfreebutton, true);
    setShown(costumfreebutton, true);
    layOutOffers();
}

void MenuManager::layOutOffers() {
    const auto centreY = [](const UiRect& rect) {
        return 0.5f * (rect.offsetMin.y + rect.offsetMax.y);
    };
    // The places, top down, are those the layout gave the column's buttons; each is kept once.
    if (offerPlaces_.empty()) {
        // Measured before the first shift, since a moved button would give a wrong place; the
        // order here must match the column from top to bottom.
        for (const Ref<SceneObject>& offer : {donutfreebutton, bonusmobbutton, costumfreebutton}) {
            if (const UiRect* rect = offer ? offer->get<UiRect>() : nullptr) {
                offerPlaces_.push_back(centreY(*rect));
            }
        }
    }
    std::size_t next = 0;
    for (const Ref<SceneObject>& offer : {donutfreebutton, bonusmobbutton, costumfreebutton}) {
        UiRect* rect = offer ? offer->get<UiRect>() : nullptr;
        // A hidden offer uses up no place: with centres 100, 0 and -100 and the middle one hidden,
        // the last moves up by 100 to 0.
        if (!rect || !offer->activeSelf() || next >= offerPlaces_.size()) {
            continue;
        }
        const float shift = offerPlaces_[next++] - centreY(*rect);
        rect->offsetMin.y += shift;
        rect->offsetMax.y += shift;
    }
}

void MenuManager::onFrame() {
    if (scene >= 0 && asop) {
        if (Slider* bar = progress.get()) {
            const float p = asop->progress();
            if (p < kLoaded) {
                bar->value = p * 0.5f;
            } else {
                bar->value += engine().time().deltaTime / kBarFillSeconds;
            }
            if (bar->value >= 1.0f) {
                asop->allowActivation = true;
            }
        } else {
            asop->allowActivation = true;
        }
    }
    AdsMain* ads = AdManager.get();
    if (!ads) {
        return;
    }
    if (ads->rewardcompleted) {
        ads->rewardcompleted = false;
        if (waitforfreecoinreward) {
            waitforfreecoinreward = false;
            SaveLoad::AddToInt(SaveLine::Coins, kFreeCoins);
            if (auto* display =
                    DonutManager ? DonutManager->get<throng::DonutManager>() : nullptr) {
                display->UpdateCoins();
            }
            if (auto* shop =
                    CosmeticManager ? CosmeticManager->get<throng::CosmeticManager>() : nullptr) {
                if (Text* coins = shop->CoinNum.get()) {
                    coins->text = std::to_string(SaveLoad::LoadInt(SaveLine::Coins));
                }
            }
        }
        if (waitforbonusmobreward) {
            waitforbonusmobreward = false;
            if (auto* manager = GameManager ? GameManager->get<throng::GameManager>() : nullptr) {
                manager->bonusmob = true;
            }
        }
        if (!waitforfreecoinreward && !waitforbonusmobreward) {
            ads->CancelReward();
        }
    }
    // Read after the completion: when both flags are up in one frame, the reward is paid before
    // the wait flags are dropped.
    if (ads->rewardclosed) {
        ads->rewardclosed = false;
        waitforbonusmobreward = false;
        waitforfreecoinreward = false;
    }
}

void MenuManager::RewardFreeCoinButton() {
    waitforfreecoinreward = true;
    requestRewardedVideo(AdManager.get(), engine());
}

void MenuManager::RewardBonusButton() {
    waitforbonusmobreward = true;
    requestRewardedVideo(AdManager.get(), engine());
}

void MenuManager::LoadRandomScene() {
    // One level at a time: a second press while the first loads changes nothing.
    if (scene >= 0) {
        return;
    }
    Engine& e = engine();
    e.random().reseed(e.clock().seedFromNow());
    const LevelRange levels = LevelsFor(achwincount);
    // With 20 wins this is range(1, 7), which draws levels 1 to 6.
    scene = e.random().range(levels.first, levels.last + 1);
    const std::string name = "Level" + std::to_string(scene);
    e.log().write(name);
    asop = e.loadSceneAsync(name);
    if (asop) {
        // Held back from the start; onFrame lifts it when the bar is full, or at once if there is
        // no bar.
        asop->allowActivation = false;
        if (Slider* bar = progress.get()) {
            bar->object().setActive(true);
        }
    } else {
        e.log().warn("menu: no scene named " + name);
        // Back to -1, or the guard at the top would refuse every later press.
        scene = -1;
    }
}

} // namespace throng
