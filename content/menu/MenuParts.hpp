#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Texture.hpp"

#include <filesystem>
#include <functional>
#include <vector>

namespace throng {

class Engine;
class SceneObject;

// The hidden "Shop": its 3D preview stage (the four preview points) and its panel with the
// CosmeticManager. Returns its root.
SceneObject& buildShop(Engine& engine, const std::filesystem::path& contentFolder);
// Its controls, once the menu's panel and showcase they give way to exist.
void buildShopUi(Engine& engine, SceneObject& shop, const Ref<SceneObject>& mainPanel,
                 const Ref<SceneObject>& showcase);
// Opens (or closes) the shop: the menu's own panel and showcase give way to it.
void openShop(const Ref<SceneObject>& shop, const Ref<SceneObject>& mainPanel,
              const Ref<SceneObject>& showcase, bool open);

// The settings: a button on the menu's panel opening the hidden panel of the switches, which
// the menu's panel gives way to, and its SettingsManager, set up as the menu opens.
void buildSettings(Engine& engine, SceneObject& canvas, const Ref<SceneObject>& mainPanel);
// The hidden settings panel alone under `canvas` (the menu's, or the pause panel's): opening
// it hides `mainPanel`, its close button and Escape give it back. Returns what opens it.
std::function<void()> buildSettingsPanel(Engine& engine, SceneObject& canvas,
                                         const Ref<SceneObject>& mainPanel);

// The map groups' pictures, "maps/group0".."maps/group2".
void registerMapPictures(Engine& engine);
std::vector<Texture> mapPictures();

} // namespace throng
