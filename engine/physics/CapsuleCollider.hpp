#pragma once
#include "engine/physics/Collider.hpp"

namespace throng {

// An upright capsule; on the ground plane a circle, over `height` (at least twice the radius).
class CapsuleCollider : public Collider {
  public:
    Vec3 center{0.0f};
    float height = 2.0f;

    float radius() const { return radius_; }
    // Takes effect on the next physics tick. A radius of zero or less acts as a tiny one.
    void setRadius(float radius) { radius_ = radius; }

    ColliderShape shape() const override;

  private:
    float radius_ = 0.5f;
};

} // namespace throng
