#pragma once
#include "engine/physics/Collider.hpp"

namespace throng {

// A ball; on the ground plane a circle, and as tall as it is wide.
class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(Outline::Sphere) {}

    Vec3 center{0.0f};

    float radius() const { return radius_; }
    // Takes effect on the next physics tick. A radius of zero or less acts as a tiny one.
    void setRadius(float radius) { radius_ = radius; }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Circle;
        s.center = center;
        s.radius = radius_;
        s.halfSize = Vec3{radius_};
        return s;
    }

  private:
    float radius_ = 0.5f;
};

} // namespace throng
