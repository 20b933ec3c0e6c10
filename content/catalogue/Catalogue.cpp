/*
 * Turns the name tables of skins, effects and weapons into catalogue paths and registers a builder
 * under each path. fillCatalogue and registerCatalogue both go through the same five list
 * functions, so the manager's paths and the registered ones cannot drift apart. An item's index is
 * its position in its name table, and the three skin lists share one table, so index i means the
 * same skin in each.
 */
#include "content/catalogue/Catalogue.hpp"

#include "content/Scenes.hpp"
#include "content/catalogue/Effects.hpp"
#include "content/catalogue/Figures.hpp"
#include "content/catalogue/SkinIcons.hpp"
#include "content/catalogue/SkinLooks.hpp"
#include "content/catalogue/Weapons.hpp"
#include "engine/core/Engine.hpp"
#include "meta/GameManager.hpp"

#include <iterator>

namespace throng {

namespace {
// Keeps the order of the names: "Cosmetics/Effects/" with "Sparkle" first gives
// "Cosmetics/Effects/Sparkle" at index 0.
template <class T, class Names>
std::vector<T> pathsOf(const std::string& prefix, const Names& names) {
    std::vector<T> all;
    all.reserve(std::size(names));
    for (const auto& name : names) {
        all.push_back(T{prefix + name});
    }
    return all;
}

std::vector<const char*> skinNames() {
    std::vector<const char*> names;
    for (const SkinLook& look : skinLooks()) {
        names.push_back(look.name);
    }
    return names;
}
} // namespace

std::vector<Template> skinLeaderTemplates() {
    return pathsOf<Template>("Cosmetics/Skins/", skinNames());
}

std::vector<Template> skinMinionTemplates() {
    return pathsOf<Template>("Cosmetics/Minions/", skinNames());
}

std::vector<Texture> skinIcons() {
    return pathsOf<Texture>("icons/skins/", skinNames());
}

std::vector<Template> effectTemplates() {
    return pathsOf<Template>("Cosmetics/Effects/", effectNames());
}

std::vector<Template> weaponTemplates() {
    return pathsOf<Template>("Cosmetics/Weapons/", weaponNames());
}

void fillCatalogue(GameManager& manager) {
    manager.skinmodels = skinLeaderTemplates();
    manager.skinmobmodels = skinMinionTemplates();
    manager.IconList = skinIcons();
    manager.effmodels = effectTemplates();
    manager.wepmodels = weaponTemplates();
}

void registerCatalogue(Engine& engine) {
    const auto leaders = skinLeaderTemplates();
    const auto minions = skinMinionTemplates();
    const auto icons = skinIcons();
    for (std::size_t i = 0; i < kSkinCount; ++i) {
        const SkinLook& look = skinLooks()[i];
        // The builder keeps a reference to the look, so the skinLooks() table has to outlive the
        // registration.
        engine.templates().add(leaders[i].path, [&look](Engine& e) -> SceneObject& {
            return buildLeaderFigure(e, look);
        });
        engine.templates().add(minions[i].path, [&look](Engine& e) -> SceneObject& {
            return buildMinionFigure(e, look);
        });
        engine.textures().add(icons[i].name, [&look] { return paintSkinIcon(look); });
    }
    const auto effects = effectTemplates();
    for (std::size_t i = 0; i < kEffectCount; ++i) {
        // The index is captured by value, since the loop variable is gone when the template is
        // built later.
        engine.templates().add(effects[i].path,
                               [i](Engine& e) -> SceneObject& { return buildEffect(e, i); });
    }
    const auto weapons = weaponTemplates();
    for (std::size_t i = 0; i < kWeaponCount; ++i) {
        engine.templates().add(weapons[i].path,
                               [i](Engine& e) -> SceneObject& { return buildWeapon(e, i); });
    }
}

} // namespace throng
