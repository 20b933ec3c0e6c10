#pragma once
#include "engine/core/Component.hpp"
#include "engine/scene/Texture.hpp"

namespace throng {

// The primitive shapes the renderer knows. Figures, props and arenas are built from them; a
// unit shape fills the box from -0.5 to 0.5 before the object's scale.
enum class Mesh { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Ring, Quad };

// Draws one primitive at its object's placement in a flat colour. Meshes of one kind are
// drawn together, so draw calls grow with the kinds, not with the objects.
class MeshRenderer : public Component {
  public:
    Mesh mesh = Mesh::Cube;
    Color color{1.0f};
    bool castShadow = true;
};

// A flat picture lying in the object's local x/z plane (rings under crowds, markers), tinted.
class SpriteRenderer : public Component {
  public:
    Texture sprite;
    Color color{1.0f};
};

// The scene's directional light: it shines along its object's forward axis.
class Light : public Component {
  public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
};

// Whether any camera sees an object's renderer this frame; the renderer fills it in, and a
// headless run counts everything inside the main camera's view as seen.
bool isVisible(const Component& renderer);

} // namespace throng
