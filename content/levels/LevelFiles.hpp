#pragma once
#include <string>

namespace throng {

class Engine;

inline constexpr int kLevelCount = 9;

// The data file of level `number` (1 to 9) among the game's content.
std::string levelFilePath(int number);

// Builds the arena that the file at `path` describes into the scene being loaded. A file
// that cannot be read or is broken is reported on the log (file and field) and a bare arena
// opens in its place, so that the game goes on.
void buildLevelFromFile(Engine& engine, const std::string& path, const std::string& sceneName);

} // namespace throng
