#pragma once
#include <filesystem>
#include <string>

namespace throng {

class Engine;

inline constexpr int kLevelCount = 9;

// The data file of level `number` (1 to 9) in the content folder `contentFolder`.
std::filesystem::path levelFilePath(const std::filesystem::path& contentFolder, int number);

// Builds the arena that the file at `path` describes into the scene being loaded. A file
// that cannot be read or is broken is reported on the log (file and field) and opens no arena
// and no match: a LevelFailure takes the game back to the menu. False in that case.
bool buildLevelFromFile(Engine& engine, const std::string& path, const std::string& sceneName);

} // namespace throng
