#include "content/Content.hpp"

#include "content/Scenes.hpp"

namespace throng {

void registerContent(Engine& engine) {
    registerCatalogue(engine);
    registerCrowdTemplates(engine);
    registerArenaTemplates(engine);
    registerAiTemplates(engine);
    registerMenuScene(engine);
    registerLevels(engine);
    registerSandboxScene(engine);
}

} // namespace throng
