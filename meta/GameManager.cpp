/*
 * Dresses two sets of points with skins, effects and weapons: the menu's showcase from the saved
 * choices (Init, LoadCosmetic) and the shop's preview from the item paged to (ChangeCosmetic). A
 * new copy is placed after the old one, which is then destroyed, and a weapon is hung on the right
 * hand of the figure. The object outlives scene loads, so onSceneLoaded looks the menu's points up
 * again or, in another scene, restarts the match clock that onFrame runs down. onCreate readies
 * the save file the choices are read from.
 */
#include "meta/GameManager.hpp"

#include "ads/AdsMain.hpp"
#include "engine/ads/RateDialog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Audio.hpp"
#include "meta/AllFinder.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {
constexpr float kEffectScale = 2.5f;
// The return to the menu after the third match asks the player to rate the game.
constexpr int kRateDialogGameCount = 4;

// Drops the fraction and pads to two digits: 7.9 gives "07"; a larger number keeps its digits, so
// 125 gives "125".
std::string twoDigits(double value) {
    // Far outside any match length; only keeps the conversion defined.
    const int whole = static_cast<int>(std::clamp(value, -1.0e6, 1.0e6));
    char text[16];
    std::snprintf(text, sizeof text, "%02d", whole);
    return text;
}

// A copy of `what` at the point's placement, as its last child.
SceneObject* placeAt(Engine& engine, const Template& what, SceneObject& point) {
    return engine.instantiate(what, point.transform().position(), point.transform().rotation(),
                              &point);
}
} // namespace

// Finds the hand by child positions alone, so a skin model has to keep its hand on this path for
// weapons to land there.
SceneObject* GameManager::RightHandOf(SceneObject& leaderFigure) {
    return leaderFigure.childAt({1, 3, 0});
}

// The first child is scaled on top of its parent, so it ends at 2.5 x 2.5 = 6.25 times. The shop's
// preview shows effects without this.
void GameManager::EnlargeEffect(SceneObject& effect) {
    effect.transform().setLocalScale(Vec3{kEffectScale});
    if (SceneObject* first = effect.child(0)) {
        first->transform().setLocalScale(Vec3{kEffectScale});
    }
}

void GameManager::onCreate() {
    // The save file must be valid before anything else reads it, so this comes first of all.
    if (!engine().dataFolder().path().empty() && !SaveLoad::IsUsing(engine().dataFolder())) {
        SaveLoad::UseFolder(engine());
    }
    SaveLoad::SetDefault();
}

void GameManager::onStart() {
    engine().keepAcrossLoads(object());
    // The oldest manager is the one kept; the menu's later copies only dress its showcase.
    if (SceneObject* first = engine().find("GameManager"); first && first != &object()) {
        // No return follows: the copy goes on to FindPoints and Init, which dress the new menu, so
        // it has to stay usable until onStart ends.
        engine().destroy(object());
    }
    if (SaveLoad::LoadInt(SaveLine::Music) == 0) {
        if (AudioSource* music = object().get<AudioSource>()) {
            music->volume = 0.0f;
        }
    }
    if (!adinitiated) {
        adinitiated = true;
        if (AdsMain* ads = object().get<AdsMain>()) {
            ads->AdInit();
            ads->RequestBanner();
        }
    }
    FindPoints();
    Init();
}

// Points that are not found leave empty references, which the code that uses them tests for.
void GameManager::FindPoints() {
    modelpoint = refTo(engine().find("modelpoint"));
    effmodelpoint = refTo(engine().find("effmodelpoint"));
    // The shop panel that holds these is hidden when the menu starts.
    cosmeticmodelpoint = refTo(AllFinder::FindIncludingInactive(engine(), "cosmeticmodelpoint"));
    cosmeticmob1modelpoint =
        refTo(AllFinder::FindIncludingInactive(engine(), "cosmeticmob1modelpoint"));
    cosmeticmob2modelpoint =
        refTo(AllFinder::FindIncludingInactive(engine(), "cosmeticmob2modelpoint"));
    cosmeticeffpoint = refTo(AllFinder::FindIncludingInactive(engine(), "cosmeticeffpoint"));
}

void GameManager::Init() {
    SceneObject* figure = nullptr;
    if (SceneObject* point = modelpoint.get(); point && !skinmodels.empty()) {
        const std::size_t skin = SaveLoad::LoadIndex(SaveLine::ChosenSkin, skinmodels.size());
        figure = placeAt(engine(), skinmodels[skin], *point);
        // The copy is the last child, so with two or more the first is the one it replaces; a lone
        // child is the copy itself and stays.
        if (figure && point->childCount() > 1) {
            engine().destroy(point->child(0));
        }
    }
    if (SceneObject* point = effmodelpoint.get(); point && !effmodels.empty()) {
        const std::size_t effect = SaveLoad::LoadIndex(SaveLine::ChosenEffect, effmodels.size());
        if (SceneObject* aura = placeAt(engine(), effmodels[effect], *point)) {
            EnlargeEffect(*aura);
        }
    }
    // Taken from the new figure directly, because child 0 of the point may still be the figure
    // being removed.
    RightHand = refTo(figure ? RightHandOf(*figure) : nullptr);
    if (SceneObject* hand = RightHand.get(); hand && !wepmodels.empty()) {
        const std::size_t weapon = SaveLoad::LoadIndex(SaveLine::ChosenWeapon, wepmodels.size());
        if (placeAt(engine(), wepmodels[weapon], *hand) && hand->childCount() > 1) {
            engine().destroy(hand->child(0));
        }
    }
}

namespace {
// Null for a number outside the list, so callers can skip an unknown item. The pointer reaches
// into the list itself and lasts only while the list is unchanged.
const Template* itemOf(const std::vector<Template>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

// Places a copy at the point and removes the one it replaces (the first child).
SceneObject* replaceAt(Engine& engine, const Template& what, SceneObject& point) {
    SceneObject* copy = placeAt(engine, what, point);
    if (copy && point.childCount() > 1) {
        engine.destroy(point.child(0));
    }
    return copy;
}
} // namespace

void GameManager::ChangeCosmetic(int modelnum, ItemType cosmetictype) {
    Engine& e = engine();
    if (cosmetictype == ItemType::Weapon) {
        models = wepmodels;
        const Template* weapon = itemOf(wepmodels, modelnum);
        SceneObject* point = cosmeticmodelpoint.get();
        SceneObject* figure = point ? point->child(0) : nullptr;
        RightHand = refTo(figure ? RightHandOf(*figure) : nullptr);
        if (SceneObject* hand = RightHand.get(); hand && weapon) {
            replaceAt(e, *weapon, *hand);
        }
        // Kept for the skin branch, which hands the previewed weapon to the next figure.
        weaponnum = modelnum;
    } else if (cosmetictype == ItemType::Effect) {
        models = effmodels;
        const Template* effect = itemOf(effmodels, modelnum);
        if (SceneObject* point = cosmeticeffpoint.get(); point && effect) {
            replaceAt(e, *effect, *point);
        }
    } else if (cosmetictype == ItemType::Skin) {
        // The hand belongs to the figure about to be replaced, so the reference must not outlast
        // it.
        RightHand.reset();
        models = skinmodels;
        othermodels = skinmobmodels;
        const Template* leader = itemOf(skinmodels, modelnum);
        const Template* minion = itemOf(skinmobmodels, modelnum);
        SceneObject* point = cosmeticmodelpoint.get();
        if (!leader || !point) {
            return;
        }
        SceneObject* figure = placeAt(e, *leader, *point);
        SceneObject* mob1 = cosmeticmob1modelpoint.get();
        SceneObject* mob2 = cosmeticmob2modelpoint.get();
        for (SceneObject* mobPoint : {mob1, mob2}) {
            if (mobPoint && minion) {
                placeAt(e, *minion, *mobPoint);
            }
        }
        // The new copies are in place by now. Older mobs are cleared only if the leader's point
        // held an older figure, and a point with a single child keeps it.
        if (point->childCount() > 1) {
            for (SceneObject* each : {point, mob1, mob2}) {
                if (each && each->childCount() > 1) {
                    e.destroy(each->child(0));
                }
            }
        }
        // Weapon 0 is not placed, which leaves the hand as the model has it.
        if (weaponnum != 0 && figure) {
            RightHand = refTo(RightHandOf(*figure));
            if (const Template* weapon = itemOf(wepmodels, weaponnum); weapon && RightHand) {
                placeAt(e, *weapon, *RightHand);
            }
        }
    }
}

void GameManager::LoadCosmetic(int modelnum, ItemType modeltype) {
    Engine& e = engine();
    if (modeltype == ItemType::Weapon) {
        SceneObject* point = modelpoint.get();
        SceneObject* figure = point ? point->child(0) : nullptr;
        RightHand = refTo(figure ? RightHandOf(*figure) : nullptr);
        const Template* weapon = itemOf(wepmodels, modelnum);
        if (SceneObject* hand = RightHand.get(); hand && weapon) {
            replaceAt(e, *weapon, *hand);
        }
    } else if (modeltype == ItemType::Effect) {
        const Template* effect = itemOf(effmodels, modelnum);
        if (SceneObject* point = effmodelpoint.get(); point && effect) {
            if (SceneObject* aura = replaceAt(e, *effect, *point)) {
                EnlargeEffect(*aura);
            }
        }
    } else if (modeltype == ItemType::Skin) {
        const Template* leader = itemOf(skinmodels, modelnum);
        SceneObject* point = modelpoint.get();
        if (!leader || !point) {
            return;
        }
        // The new figure takes the chosen weapon, so the showcase always wears all three.
        if (SceneObject* figure = replaceAt(e, *leader, *point)) {
            RightHand = refTo(RightHandOf(*figure));
            // Reads the weapon from the save and not from weaponnum, which holds the last one
            // previewed and may not be owned.
            const std::size_t chosen =
                SaveLoad::LoadIndex(SaveLine::ChosenWeapon, wepmodels.size());
            if (SceneObject* hand = RightHand.get(); hand && !wepmodels.empty()) {
                placeAt(e, wepmodels[chosen], *hand);
            }
        }
    }
}

// Minutes are rounded down and the seconds are the remainder, cut to whole ones: 125.9 gives 2 and
// 5, read as "02:05".
std::string GameManager::clockText(float secondsLeft) {
    // The clock keeps running down between matches; a match never shows a time below zero.
    const float left = std::max(secondsLeft, 0.0f);
    return twoDigits(std::floor(left / 60.0f)) + ":" +
           twoDigits(std::trunc(std::fmod(left, 60.0f)));
}

void GameManager::onFrame() {
    // The text is made before the tick, so a full 120 seconds shows "02:00" for a frame instead of
    // "01:59".
    timeleftstr = clockText(timeLeft);
    timeLeft -= engine().time().deltaTime;
}

void GameManager::onSceneLoaded(std::string_view /*sceneName*/) {
    if (engine().activeSceneName() != "Menu") {
        timeLeft = static_cast<float>(randomtime) * 60.0f;
        // The HUD takes the text as the match starts, before this frame's tick: it must show
        // the new match's length, not what the menu's frames left in it.
        timeleftstr = clockText(timeLeft);
        return;
    }
    // The points belong to the menu scene and are new after each load. They are only looked up
    // here; the menu's own copy dresses them in onStart.
    FindPoints();
    // Matches this one count only, so a higher one does not ask again.
    if (gamecount == kRateDialogGameCount) {
        if (RateDialog* dialog = engine().system<RateDialog>()) {
            dialog->ForceShow();
        }
    }
}

} // namespace throng
