#pragma once
#include <string>

namespace throng {

inline constexpr int kLevelCount = 9;

// The data file of level `number` (1 to 9) among the game's content.
std::string levelFilePath(int number);

} // namespace throng
