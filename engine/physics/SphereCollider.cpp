/*
 * Describes the ball as a circle whose radius is also its half height.
 */
#include "engine/physics/SphereCollider.hpp"

namespace throng {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = center;
    s.radius = radius_;
    s.halfSize = Vec3{radius_};
    return s;
}

} // namespace throng
