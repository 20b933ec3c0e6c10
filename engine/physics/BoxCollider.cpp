/*
 * Describes the box to footprint() and heightRange() as half its size per axis, signs dropped.
 */
#include "engine/physics/BoxCollider.hpp"

#include <glm/common.hpp>

namespace throng {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.halfSize = glm::abs(size) * 0.5f;
    return s;
}

} // namespace throng
