/*
 * Describes the capsule as a circle whose half height never falls below its radius: height 0.6
 * with radius 0.5 gives 0.5.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>

namespace throng {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = center;
    s.radius = radius_;
    s.halfSize = Vec3{radius_, std::max(height * 0.5f, radius_), radius_};
    return s;
}

} // namespace throng
