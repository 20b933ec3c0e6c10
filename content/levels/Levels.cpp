/*
 * Registers one scene for each arena number, Level1 to Level9. Loading such a scene parses its
 * data file and hands the result to the builder, or opens the failure in the arena's place when
 * parsing gives nothing.
 */
#include "content/Scenes.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFailure.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

bool buildLevelFromFile(Engine& engine, const std::string& path, const std::string& sceneName) {
    std::string error;
    const std::optional<LevelData> level = loadLevelFile(path, error);
    if (!level) {
        engine.log().warn(error + "; " + sceneName + " does not open");
        openLevelFailure(engine, sceneName, error);
        return false;
    }
    buildLevel(engine, *level, sceneName);
    return true;
}

void registerLevels(Engine& engine, const std::filesystem::path& contentFolder) {
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string scene = "Level" + std::to_string(number);
        // The file is read at every load, so that an edited arena shows in the next match.
        const std::string path = levelFilePath(contentFolder, number).string();
        // The builder runs at a later load, when this loop's strings are gone, so it captures
        // copies of both.
        engine.scenes().add(scene,
                            [path, scene](Engine& e) { buildLevelFromFile(e, path, scene); });
    }
}

} // namespace throng
