#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace throng {

// A flat, walkable stretch of the arena floor: the rectangle of `halfExtents` (x and z) around
// its object's position, at the object's height, aligned with the world axes. Rays hit it,
// and the navigation mesh is built on it.
class Ground : public Component {
  public:
    Vec2 halfExtents{10.0f, 10.0f};

    // Whether the world point (x, z) lies on this floor.
    bool covers(float x, float z) const;
    float height() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace throng
