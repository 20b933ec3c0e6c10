#pragma once
#include "engine/physics/Collider.hpp"

#include <glm/common.hpp>

namespace throng {

// A box, turned with its object about the vertical axis. Size and center may change at any
// time and take effect on the next physics tick.
class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(Outline::Box) {}

    Vec3 size{1.0f};
    Vec3 center{0.0f};

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = center;
        s.halfSize = glm::abs(size) * 0.5f;
        return s;
    }
};

} // namespace throng
