/*
 * Keeps the shop's shown item, its saved marks and its button in step. The arrows move curitem and
 * have the GameManager dress the preview figure, then ChangeDiscrip rebuilds the labels from
 * curitem, curtype and the save. ChangeDiscrip must also follow a change of type, because it sets
 * shownType_ and savelinenum, which decide the lists and the save line SelectOrBuy writes to. Its
 * own steps are ordered too: the target, then the condition, which loads the player's counter,
 * then the button and bar that compare the two.
 */
#include "meta/CosmeticManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Shown.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/GameManager.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <array>

namespace throng {

namespace SaveLine = SaveLoadSystem::SaveLine;
using SaveLoadSystem::SaveLoad;

namespace {
// Indexed by item number, so skin 3 has the value 20. The item's kind decides whether that is a
// price or a quest target.
constexpr std::array<int, 28> kSkinValues{0,   10,  5,   20,  25,  15,  50,  40,  30,  80,
                                          90,  60,  140, 200, 140, 300, 100, 150, 300, 150,
                                          200, 400, 200, 250, 500, 250, 300, 600};
constexpr std::array<int, 14> kEffectValues{0,   100, 150, 200, 125, 200, 250,
                                            150, 250, 300, 175, 300, 400, 600};
constexpr std::array<int, 16> kWeaponValues{0,   50,  50,  50,  75,  75,  75,  100,
                                            100, 100, 150, 150, 150, 300, 300, 300};

template <class T> T* on(const Ref<SceneObject>& holder) {
    return holder ? holder->get<T>() : nullptr;
}

// An owned item's mark is its own number as text: item 5 is owned when marks[5] is "5", and "0"
// there means it is not. Item 0 is owned whatever its mark says, and an item outside the list is
// not owned.
bool owns(const std::vector<std::string>& marks, int item) {
    return item == 0 || (item >= 0 && static_cast<std::size_t>(item) < marks.size() &&
                         marks[static_cast<std::size_t>(item)] == std::to_string(item));
}
} // namespace

int CosmeticManager::ItemCount(ItemType type) {
    switch (type) {
    case ItemType::Skin:
        return static_cast<int>(kSkinValues.size());
    case ItemType::Effect:
        return static_cast<int>(kEffectValues.size());
    case ItemType::Weapon:
        return static_cast<int>(kWeaponValues.size());
    default:
        return 0;
    }
}

int CosmeticManager::ValueOf(ItemType type, int item) {
    // Item 0 and numbers outside the table give 0. ItemCount is 0 for a type without a table, so
    // such a type leaves here as well and the default below is reached by weapons only.
    if (item < 1 || item >= ItemCount(type)) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(item);
    switch (type) {
    case ItemType::Skin:
        return kSkinValues[i];
    case ItemType::Effect:
        return kEffectValues[i];
    default:
        return kWeaponValues[i];
    }
}

// Follows shownType_ rather than curtype, so between ChangeItemType and the next ChangeDiscrip it
// still gives the list of the type described last.
std::vector<std::string>& CosmeticManager::infoarray() {
    return shownType_ == ItemType::Weapon   ? weaponinfo
           : shownType_ == ItemType::Effect ? effectinfo
                                            : skininfo;
}

std::vector<ItemKind>& CosmeticManager::typearray() {
    return shownType_ == ItemType::Weapon   ? weaponitemtype
           : shownType_ == ItemType::Effect ? effectitemtype
                                            : skinitemtype;
}

// A reference to the position kept for each type, so that the arrows can step it and a switch of
// type can return to it. Goes by curtype, unlike infoarray.
int& CosmeticManager::rememberedItem() {
    return curtype == ItemType::Weapon ? wepitem : curtype == ItemType::Effect ? effitem : skinitem;
}

void CosmeticManager::onEnable() {
    // Before onStart the marks are not loaded yet, and onStart describes the item itself.
    if (started()) {
        ChangeDiscrip();
    }
}

void CosmeticManager::onStart() {
    skininfo = SaveLoad::LoadSkins();
    weaponinfo = SaveLoad::LoadWeapons();
    effectinfo = SaveLoad::LoadEffects();
    coinscount = SaveLoad::LoadInt(SaveLine::Coins);
    ChangeDiscrip();
    GameManager = refTo(engine().find("GameManager"));
    if (auto* manager = GameManager ? GameManager->get<throng::GameManager>() : nullptr) {
        manager->ChangeCosmetic(curitem, curtype);
        skinitem = SaveLoad::LoadInt(SaveLine::ChosenSkin);
        manager->ChangeCosmetic(skinitem, ItemType::Skin);
        effitem = SaveLoad::LoadInt(SaveLine::ChosenEffect);
        manager->ChangeCosmetic(effitem, ItemType::Effect);
    }
    // The weapon is put on last and by a delayed routine: GameManager looks for the hand under the
    // first child of the preview point, and right after a skin change that child can still be the
    // old figure.
    start(kWeaponLoad);
    // With curtype at its default, Skin, curitem must equal skinitem here: the arrows step both by
    // one and rely on them being equal.
    curitem = skinitem;
}

// The figures replaced at start-up are gone by now, so the weapon lands in the hand that stays.
Routine CosmeticManager::WeaponLoad() {
    co_await WaitSeconds{0.2f};
    wepitem = SaveLoad::LoadInt(SaveLine::ChosenWeapon);
    if (auto* manager = GameManager ? GameManager->get<throng::GameManager>() : nullptr) {
        manager->ChangeCosmetic(wepitem, ItemType::Weapon);
    }
}

void CosmeticManager::SetQuestValue() {
    if (curitem >= 1 && curitem < ItemCount(curtype)) {
        achvalue = ValueOf(curtype, curitem);
    }
}

void CosmeticManager::ChangeDiscrip() {
    // A type other than these three changes neither the save line nor the lists, so both stay with
    // the type described last.
    if (curtype == ItemType::Weapon) {
        savelinenum = SaveLine::ChosenWeapon;
        shownType_ = curtype;
    } else if (curtype == ItemType::Effect) {
        savelinenum = SaveLine::ChosenEffect;
        shownType_ = curtype;
    } else if (curtype == ItemType::Skin) {
        savelinenum = SaveLine::ChosenSkin;
        shownType_ = curtype;
    }
    SetQuestValue();
    if (Text* number = ItemNumber.get()) {
        const char* kind = curtype == ItemType::Weapon   ? "WEAPON"
                           : curtype == ItemType::Effect ? "EFFECT"
                                                         : "SKIN";
        number->text = std::string(kind) + " " + std::to_string(curitem + 1) + " OF " +
                       std::to_string(typearray().size());
    }
    // Coins change in the menu too (free coins), so the price test reads them afresh.
    coinscount = SaveLoad::LoadInt(SaveLine::Coins);

    const std::vector<ItemKind>& kinds = typearray();
    const ItemKind kind = static_cast<std::size_t>(curitem) < kinds.size() && curitem >= 0
                              ? kinds[static_cast<std::size_t>(curitem)]
                              : ItemKind::Free;
    showCondition(kind);
    showAction(kind);
    showProgress();
}

void CosmeticManager::showCondition(ItemKind kind) {
    SceneObject* questPanel = QuestStatus ? QuestStatus->parent() : nullptr;
    if (kind == ItemKind::Free) {
        setShown(ItemPriceText, false);
        if (questPanel) {
            questPanel->setActive(false);
        }
    } else if (questPanel) {
        questPanel->setActive(true);
    }
    if (kind == ItemKind::Ganks || kind == ItemKind::Wins || kind == ItemKind::Ads) {
        setShown(ItemPriceText, false);
        setShown(QuestStatus, true);
        const std::string value = std::to_string(achvalue);
        int line = SaveLine::PlayerGanks;
        std::string wording = "Make " + value + " ganks";
        if (kind == ItemKind::Wins) {
            line = SaveLine::Wins;
            wording = "Get " + value + " wins";
        } else if (kind == ItemKind::Ads) {
            line = SaveLine::Ads;
            wording = "Watch " + value + " ads";
        }
        if (Text* text = on<Text>(QuestText)) {
            text->text = wording;
        }
        // Loaded for quest items only. For other kinds it keeps an older count, which does not
        // decide the button: Free counts as reached anyway, and an unowned coin item goes by its
        // price.
        curachvalue = SaveLoad::LoadInt(line);
    }
    if (kind == ItemKind::Coins) {
        setShown(ItemPriceText, true);
        if (Text* price = on<Text>(ItemPriceText)) {
            price->text = std::to_string(achvalue);
        }
        setShown(QuestStatus, false);
    }
}

// Works by overriding: the button starts active with SELECT or SELECTED, and the purchase case
// comes last so that it replaces both. A quest item that is not chosen and has a target of 5 shows
// its button from a count of 5 on, or at any count once owned.
void CosmeticManager::showAction(ItemKind kind) {
    SceneObject* label = ItemStateText.get();
    SceneObject* button = label ? label->parent() : nullptr;
    Text* caption = label ? label->get<Text>() : nullptr;
    if (button) {
        button->setActive(true);
    }
    const bool owned = owns(infoarray(), curitem);
    const auto labelAs = [&](const char* words, Color base, Color pressed) {
        if (caption) {
            caption->text = words;
        }
        cb = {base, pressed};
        engine().log().write(words);
    };
    if (SaveLoad::LoadInt(savelinenum) != curitem) {
        // An item without a condition can always be taken.
        const bool reached = kind == ItemKind::Free || curachvalue >= achvalue;
        if (button) {
            button->setActive(owned || reached);
        }
        labelAs("SELECT", selectbuttoncolor, selectbuttonpressedcolor);
    }
    if (SaveLoad::LoadInt(savelinenum) == curitem) {
        labelAs("SELECTED", selectedbuttoncolor, selectedbuttonpressedcolor);
    }
    if (curitem > 0 && !owned && kind == ItemKind::Coins) {
        if (button) {
            // Reaching the price is enough: at a price of 50 the button shows with 50 coins and is
            // hidden with 49.
            button->setActive(coinscount >= achvalue);
        }
        labelAs("BUY", buybuttoncolor, buybuttonpressedcolor);
    }
    if (Text* locked = LockedText.get()) {
        const bool priced = curitem > 0 && !owned && kind == ItemKind::Coins;
        locked->text = priced ? "NOT ENOUGH COINS" : "LOCKED";
    }
    if (Button* face = button ? button->get<Button>() : nullptr) {
        face->normalColor = face->highlightedColor = cb.base;
        face->pressedColor = cb.pressed;
    }
}

void CosmeticManager::showProgress() {
    if (Slider* bar = on<Slider>(QuestBar)) {
        bar->maxValue = static_cast<float>(achvalue);
        bar->value = static_cast<float>(curachvalue);
    }
    if (Text* count = on<Text>(QuestCount)) {
        // The count is kept between 0 and the target, so 7 wins toward 5 read "5/5"; the bar above
        // gets the count as it is.
        count->text = std::to_string(std::min(std::max(curachvalue, 0), achvalue)) + "/" +
                      std::to_string(achvalue);
    }
}

void CosmeticManager::saveMarks() {
    if (shownType_ == ItemType::Weapon) {
        SaveLoad::SaveWeapons(weaponinfo);
    } else if (shownType_ == ItemType::Effect) {
        SaveLoad::SaveEffects(effectinfo);
    } else {
        SaveLoad::SaveSkins(skininfo);
    }
}

void CosmeticManager::SelectOrBuy() {
    std::vector<std::string>& marks = infoarray();
    const std::vector<ItemKind>& kinds = typearray();
    const auto index = static_cast<std::size_t>(curitem);
    if (curitem < 0 || index >= marks.size() || index >= kinds.size()) {
        return;
    }
    auto* manager = GameManager ? GameManager->get<throng::GameManager>() : nullptr;
    const bool owned = owns(marks, curitem);
    if (kinds[index] == ItemKind::Coins && !owned) {
        // Only the exact mark "0" can be bought; any other text that is not the item's number ends
        // here without touching the coins.
        if (marks[index] != "0") {
            return;
        }
        // The item's own number replaces the "0", which is what owns tests for; buying also makes
        // the item the chosen one. With 120 coins and a price of 50, 70 are left.
        marks[index] = std::to_string(curitem);
        saveMarks();
        SaveLoad::Save(savelinenum, std::to_string(curitem));
        coinscount = SaveLoad::AddToInt(SaveLine::Coins, -achvalue);
        if (Text* coins = CoinNum.get()) {
            coins->text = std::to_string(coinscount);
        }
    } else {
        // Selecting writes the mark too, so an item taken through its quest is owned from then on,
        // whatever its counter says later.
        marks[index] = std::to_string(curitem);
        saveMarks();
        SaveLoad::Save(savelinenum, std::to_string(curitem));
    }
    if (manager) {
        manager->LoadCosmetic(curitem, curtype);
    }
    // The button now reads what the item has become (selected).
    ChangeDiscrip();
}

void CosmeticManager::preview() {
    if (auto* manager = GameManager ? GameManager->get<throng::GameManager>() : nullptr) {
        manager->ChangeCosmetic(curitem, curtype);
    }
    ChangeDiscrip();
}

void CosmeticManager::LeftArrow() {
    // The first item is the end of the list, with no wrap to the last. None is turned away because
    // rememberedItem would answer with the skin position.
    if (curtype == ItemType::None || curitem == 0) {
        return;
    }
    --curitem;
    --rememberedItem();
    preview();
}

void CosmeticManager::RightArrow() {
    if (curtype == ItemType::None) {
        return;
    }
    // The type's own catalogue, whatever the preview last showed.
    int count = ItemCount(curtype);
    if (auto* manager = GameManager ? GameManager->get<throng::GameManager>() : nullptr) {
        const std::vector<Template>& list = curtype == ItemType::Weapon   ? manager->wepmodels
                                            : curtype == ItemType::Effect ? manager->effmodels
                                                                          : manager->skinmodels;
        // The models at hand set the limit when a manager exists; ItemCount serves without one.
        // With 28 skins, item 27 is the last, as 27 + 1 reaches the count.
        count = static_cast<int>(list.size());
    }
    if (curitem + 1 >= count) {
        return;
    }
    ++curitem;
    ++rememberedItem();
    preview();
}

void CosmeticManager::ChangeItemType(ItemType type) {
    if (type == ItemType::Skin || type == ItemType::Effect || type == ItemType::Weapon) {
        // Moves only the type and the position; the labels, lists and save line follow at the next
        // ChangeDiscrip.
        curtype = type;
        curitem = rememberedItem();
    }
}

} // namespace throng
