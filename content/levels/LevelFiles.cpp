/*
 * Builds the path of an arena's data file: number 3 gives levels/level3.json inside the content
 * folder.
 */
#include "content/levels/LevelFiles.hpp"

namespace throng {

std::filesystem::path levelFilePath(const std::filesystem::path& contentFolder, int number) {
    return contentFolder / "levels" / ("level" + std::to_string(number) + ".json");
}

} // namespace throng
