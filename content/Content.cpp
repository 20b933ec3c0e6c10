#include "content/Content.hpp"

#include "content/Scenes.hpp"

namespace throng {

void registerContent(Engine& engine, const std::filesystem::path& contentFolder) {
    registerCatalogue(engine);
    registerCrowdTemplates(engine);
    registerArenaTemplates(engine);
    registerAiTemplates(engine);
    registerMenuScene(engine, contentFolder);
    registerLevels(engine, contentFolder);
    registerSandboxScene(engine);
}

} // namespace throng
