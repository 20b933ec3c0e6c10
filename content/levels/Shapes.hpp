#pragma once
#include "engine/scene/MeshRenderer.hpp"

#include <string>

namespace throng {

class Engine;
class SceneObject;

// A child object that draws one primitive at a local placement: the building block of the
// figures, pick-ups and arena furniture.
SceneObject& addShape(Engine& engine, SceneObject& parent, std::string name, Mesh mesh,
                      Vec3 localPosition, Vec3 localScale, Color color, bool castShadow = true);

} // namespace throng
