#pragma once
#include "content/levels/LevelData.hpp"

#include <string>

namespace throng {

class Engine;

// Builds an arena scene from its data: light, floor, fences and obstacles (which navigation
// builds its mesh from), the crowd spawn points on "MobSpawns", the leaderboard on
// "TopManager", the food container "LevelFood", and the food and bonus spawners.
void buildLevel(Engine& engine, const LevelData& level, const std::string& sceneName);

} // namespace throng
