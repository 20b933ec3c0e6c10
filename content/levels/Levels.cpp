#include "content/Scenes.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

void buildLevelFromFile(Engine& engine, const std::string& path, const std::string& sceneName) {
    std::string error;
    std::optional<LevelData> level = loadLevelFile(path, error);
    if (!level) {
        engine.log().write(error + "; " + sceneName + " opens as a bare arena");
        level = fallbackLevel();
    }
    buildLevel(engine, *level, sceneName);
}

void registerLevels(Engine& engine) {
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string scene = "Level" + std::to_string(number);
        // The file is read at every load, so that an edited arena shows in the next match.
        engine.scenes().add(scene, [number, scene](Engine& e) {
            buildLevelFromFile(e, levelFilePath(number), scene);
        });
    }
}

} // namespace throng
