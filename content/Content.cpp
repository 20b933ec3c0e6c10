/*
 * Registers the game's content by calling each family's function in turn; the content folder goes
 * only to the menu and the levels.
 */
#include "content/Content.hpp"

#include "content/Scenes.hpp"
#include "content/ui/UiParts.hpp"

namespace throng {

void registerContent(Engine& engine, const std::filesystem::path& contentFolder) {
    registerCatalogue(engine);
    registerCrowdTemplates(engine);
    registerArenaTemplates(engine);
    registerAiTemplates(engine);
    registerMenuScene(engine, contentFolder);
    registerLevels(engine, contentFolder);
    registerSandboxScene(engine);
    uiparts::useFocusRing(engine);
}

} // namespace throng
