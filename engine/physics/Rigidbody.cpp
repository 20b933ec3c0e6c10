/*
 * Holds a body's velocity and kinematic flag and passes changes on while the body is in a physics
 * world. Values set before that are kept and applied when it joins.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/detail/PhysicsScene.hpp"

namespace throng {

Rigidbody::~Rigidbody() {
    if (world_) {
        world_->removeBody(*this);
    }
}

void Rigidbody::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (world_) {
        world_->impl_->applyVelocity(*this);
    }
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) {
        return;
    }
    // Stored first, because bodyChanged() reads it to pick the Box2D body type.
    kinematic_ = kinematic;
    if (world_) {
        world_->bodyChanged(*this);
    }
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = engine().system<PhysicsWorld>()) {
        world->addBody(*this);
    }
}

void Rigidbody::onDisable() {
    if (world_) {
        world_->removeBody(*this);
    }
}

} // namespace throng
