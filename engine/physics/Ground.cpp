/*
 * Tells whether a point lies on a floor rectangle and at what height, and keeps the floor listed
 * with the physics world while enabled.
 */
#include "engine/physics/Ground.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <cmath>

namespace throng {

bool Ground::covers(float x, float z) const {
    const Vec3 p = transform().position();
    // halfExtents.y is the reach along z; points on the edge count as covered.
    return std::abs(x - p.x) <= halfExtents.x && std::abs(z - p.z) <= halfExtents.y;
}

float Ground::height() const {
    return transform().position().y;
}

void Ground::onEnable() {
    if (PhysicsWorld* world = engine().system<PhysicsWorld>()) {
        world->addGround(*this);
    }
}

void Ground::onDisable() {
    if (PhysicsWorld* world = engine().system<PhysicsWorld>()) {
        world->removeGround(*this);
    }
}

} // namespace throng
