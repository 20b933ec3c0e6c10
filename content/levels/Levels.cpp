#include "content/Scenes.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void registerLevels(Engine& engine) {
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string scene = "Level" + std::to_string(number);
        engine.scenes().add(scene, [number, scene](Engine& e) {
            // Read at every load, so that an edited file shows on the next match.
            std::string error;
            std::optional<LevelData> level = loadLevelFile(levelFilePath(number), error);
            if (!level) {
                e.log().write(error + "; " + scene + " opens as a bare arena");
                level = fallbackLevel();
            }
            buildLevel(e, *level, scene);
        });
    }
}

} // namespace throng
