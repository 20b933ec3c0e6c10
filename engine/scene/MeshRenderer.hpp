#pragma once
#include "engine/core/Component.hpp"
#include "engine/scene/Texture.hpp"

namespace throng {

// The primitive shapes the renderer knows. Figures, props and arenas are built from them; a
// unit shape fills the box from -0.5 to 0.5 before the object's scale:
//   Cube; Sphere (radius 0.5); Capsule (radius 0.5 round y, straight from y -0.25 to 0.25,
//   rounded caps to y +-0.5: scale it (0.3, 1, 0.3) for a limb); Cylinder and Cone (radius
//   0.5, y -0.5 to 0.5, the cone's tip up); Plane and Ring (flat in x/z, facing +y; the ring's
//   hole is 0.8 of its width); Quad (flat in x/y, facing -z, towards a camera looking +z);
//   Crown (a band of radius 0.5 with six points rising to the top of the box).
enum class Mesh { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Ring, Quad, Crown };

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

// Whether any active camera sees the renderer's bounds (engine/scene/Visibility.hpp). The
// window build culls with the same test, so a headless run agrees with what is drawn.
bool isVisible(const Component& renderer);

} // namespace throng
