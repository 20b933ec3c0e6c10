#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace throng {

// Keeps every figure on the arena floor. Crowd leaders walk through what they bump into, and
// minions walk through everything but each other once they have touched it, so the fences
// cannot hold them; this puts any crowd root, minion or food figure that left the floor of the
// Ground on the same object back at the edge and takes away the part of its velocity that
// points outward.
class ArenaBounds : public Component {
  public:
    // How far inside the edge a figure is put back.
    float margin = 0.5f;

    void onPhysicsTick() override;

  private:
    void holdOnFloor(SceneObject& figure, Vec3 centre, Vec2 half);
};

} // namespace throng
