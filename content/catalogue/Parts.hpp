#pragma once
// Building blocks for the catalogue's procedural art: empty pivots and flat-coloured
// primitives under them.

#include "engine/core/Math.hpp"
#include "engine/scene/MeshRenderer.hpp"

#include <string>

namespace throng {

class Engine;
class SceneObject;

// An empty object at a local position (and turn, Euler degrees): a bone or an attach point.
SceneObject& pivot(Engine& engine, const std::string& name, SceneObject& parent, Vec3 position,
                   Vec3 turnDegrees = Vec3{0.0f});

// A primitive in one colour. Scale sizes the unit shape; pivots above it keep unit scale so
// that whatever hangs from them is not stretched.
SceneObject& shape(Engine& engine, const std::string& name, SceneObject& parent, Mesh mesh,
                   Vec3 position, Vec3 scale, Color color, Vec3 turnDegrees = Vec3{0.0f});

// Colours from 0-255 components, as art is usually picked.
Color rgb(int r, int g, int b);
// The colour moved toward black (amount < 0) or white (amount > 0).
Color shade(Color color, float amount);

} // namespace throng
