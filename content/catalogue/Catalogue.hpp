#pragma once
// The cosmetic catalogue by item index, as the game manager and the shop list it: 28 skins
// (leader figure, minion figure, leaderboard icon), 14 effects and 16 weapons. The templates
// and icons themselves are registered by registerCatalogue.

#include "engine/core/Templates.hpp"
#include "engine/scene/Texture.hpp"

#include <vector>

namespace throng {

class GameManager;

std::vector<Template> skinLeaderTemplates(); // "Cosmetics/Skins/<Name>"
std::vector<Template> skinMinionTemplates(); // "Cosmetics/Minions/<Name>"
std::vector<Texture> skinIcons();            // "icons/skins/<Name>"
std::vector<Template> effectTemplates();     // "Cosmetics/Effects/<Name>"
std::vector<Template> weaponTemplates();     // "Cosmetics/Weapons/<Name>"

// Fills the manager's five catalogue lists.
void fillCatalogue(GameManager& manager);

} // namespace throng
