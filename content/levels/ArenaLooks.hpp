#pragma once
#include "content/levels/ArenaThemes.hpp"
#include "content/levels/LevelData.hpp"

#include <vector>

namespace throng {

class Engine;
class SceneObject;

// A number from 0 to 1 that is always the same for the same place and salt: variety between
// neighbours without drawing from the shared generator, so the looks never move the match.
float varietyAt(Vec2 at, unsigned salt);
// The colour brightened or darkened by `k`, each channel kept within 1; alpha as it was.
Color scaled(Color c, float k);

// Draws an obstacle under its block, in the arena's theme; only looks, the block's collider is
// its own. `water` is every water block of the level: where blocks meet, their shallows join
// into one stretch of open water instead of showing a seam.
void addObstacleLook(Engine& engine, SceneObject& block, const ObstacleData& obstacle,
                     const ArenaTheme& theme, const std::vector<ObstacleData>& water);

// A tree of the given style standing at the holder's origin, `width` across its trunk's
// footprint and `height` tall.
void addTreeLook(Engine& engine, SceneObject& holder, TreeStyle style, Vec2 at, float width,
                 float height, const ArenaTheme& theme);

// Planks over a gap between water blocks.
void addBridgeLook(Engine& engine, SceneObject& deck, const BridgeData& bridge);

} // namespace throng
