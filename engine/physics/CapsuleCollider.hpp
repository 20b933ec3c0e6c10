#pragma once
#include "engine/physics/Collider.hpp"

#include <algorithm>

namespace throng {

// An upright capsule; on the ground plane a circle, over `height` (at least twice the radius).
class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(Outline::Capsule) {}

    Vec3 center{0.0f};
    float height = 2.0f;

    float radius() const { return radius_; }
    // Takes effect on the next physics tick. A radius of zero or less acts as a tiny one.
    void setRadius(float radius) { radius_ = radius; }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Circle;
        s.center = center;
        s.radius = radius_;
        s.halfSize = Vec3{radius_, std::max(height * 0.5f, radius_), radius_};
        return s;
    }

  private:
    float radius_ = 0.5f;
};

} // namespace throng
