#pragma once
#include "engine/core/Component.hpp"
#include "engine/scene/Texture.hpp"

namespace throng {

// Components that change only how a part of the scene is drawn. Nothing in the world reads
// them (colliders, placements and the world hash stay as they are), so a look can grow bolder
// without moving the match.

// Draws its object, and everything under it, `scale` times its size about the object's origin.
// While the figure it belongs to (its outermost animator) is seen small, far out, `farScale`
// multiplies on top: thin limbs drawn thicker and a head drawn smaller keep a figure's outline
// when it is only a few pixels tall.
class DrawScale : public Component {
  public:
    Vec3 scale{1.0f};
    Vec3 farScale{1.0f};
};

// Mixes the colour of every shape and picture under its object toward `color` by `amount`
// (0 leaves them, 1 paints them over) and multiplies their alpha by `alpha`. A tint further
// down the tree takes the place of this one.
class Tint : public Component {
  public:
    Color color{1.0f};
    float amount = 0.0f;
    float alpha = 1.0f;
    bool active() const { return amount > 0.0f || alpha < 1.0f; }
};

// A soft disc of light on the floor under a figure (on the object of its outermost animator),
// drawn with the blob shadows and under its own shadow: `radius` is for a figure at scale 1,
// and the disc grows and shrinks with the figure as drawn. Kept however small the figure is
// seen, where the shadow is not, so a figure that matters reads from across the arena.
class FloorGlow : public Component {
  public:
    Color color{1.0f, 1.0f, 0.9f, 0.6f};
    float radius = 1.0f;
};

// A column of light standing on its object's place, seen from across the arena: the picture
// `texture` upright and turned toward the camera, `width` wide and `height` tall, tinted.
class Beacon : public Component {
  public:
    Texture texture;
    Color color{1.0f};
    float width = 1.0f;
    float height = 6.0f;
};

} // namespace throng
