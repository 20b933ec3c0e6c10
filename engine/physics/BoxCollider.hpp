#pragma once
#include "engine/physics/Collider.hpp"

namespace throng {

// A box, turned with its object about the vertical axis. Size and center may change at any
// time and take effect on the next physics tick.
class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};
    Vec3 center{0.0f};

    ColliderShape shape() const override;
};

} // namespace throng
