#pragma once
#include "content/levels/ArenaThemes.hpp"
#include "content/levels/LevelData.hpp"

namespace throng {

class Engine;
class SceneObject;

// The arena's surroundings and its strewn things, all looks: nothing here has a collider, so
// the match plays the same whatever the theme.

// The ground beyond the fences, and a row of the theme's trees standing on it.
// Returns the holder of the trees.
SceneObject& addOutskirts(Engine& engine, SceneObject& arena, const LevelData& level,
                          const ArenaTheme& theme);
// Lighter and darker patches on the floor, so the ground is not one flat colour.
void addFloorPatches(Engine& engine, SceneObject& arena, const LevelData& level);
// Small props strewn over the open floor, clear of obstacles, spawn points and food spots.
SceneObject& addProps(Engine& engine, SceneObject& arena, const LevelData& level,
                      const ArenaTheme& theme);

} // namespace throng
