/*
 * Keeps ownership lists of strings in which slot i holds "i" once that item is owned. A purchase
 * changes the skin list in memory and saves it at once, while the three set calls reload their own
 * list and only log an item that is owned, storing no choice.
 */
#include "meta/SkinShop.hpp"

#include "engine/core/Engine.hpp"
#include "meta/SaveLoad.hpp"

namespace throng {

using SaveLoadSystem::SaveLoad;

namespace {
// Slot 0 is ruled out because its unowned mark "0" would equal its own index.
bool marked(const std::vector<std::string>& marks, int id) {
    return id > 0 && static_cast<std::size_t>(id) < marks.size() &&
           marks[static_cast<std::size_t>(id)] == std::to_string(id);
}

void reportSet(Engine& engine, const std::vector<std::string>& marks, int id) {
    if (marked(marks, id)) {
        engine.log().write("SKIN" + std::to_string(id) + "SETTED");
    }
}
} // namespace

void SkinShop::onStart() {
    skininfo = SaveLoad::LoadSkins();
}

void SkinShop::SkinBuy(int skinid) {
    // The range tests come first so the index is valid; buying an owned skin again neither logs
    // nor saves.
    if (skinid <= 0 || static_cast<std::size_t>(skinid) >= skininfo.size() ||
        skininfo[static_cast<std::size_t>(skinid)] != "0") {
        return;
    }
    skininfo[static_cast<std::size_t>(skinid)] = std::to_string(skinid);
    engine().log().write("SKIN" + std::to_string(skinid) + "BUYED");
    SaveLoad::SaveSkins(skininfo);
}

void SkinShop::SkinSet(int skinid) {
    skininfo = SaveLoad::LoadSkins();
    reportSet(engine(), skininfo, skinid);
}

void SkinShop::WeaponSet(int weaponid) {
    weaponinfo = SaveLoad::LoadWeapons();
    reportSet(engine(), weaponinfo, weaponid);
}

void SkinShop::EffectSet(int effectid) {
    effectinfo = SaveLoad::LoadEffects();
    reportSet(engine(), effectinfo, effectid);
}

} // namespace throng
