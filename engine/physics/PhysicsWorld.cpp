/*
 * Runs the physics tick and passes the world's other calls on to Impl, which holds the Box2D world
 * and the records of bodies, colliders and floors. A tick carries scene changes into Box2D, steps
 * it, writes the results back to the transforms and hands out events last. Bodies and colliders
 * keep a slot into Impl's records, negative while they are outside the simulation. installPhysics
 * creates the world once and enrols what the scene already holds.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Validation.hpp"
#include "engine/physics/Ground.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/PhysicsScene.hpp"

#include <algorithm>

namespace throng {

namespace {
// Box2D's usual iteration counts; figures on a flat floor need no more.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine, *this)) {}

// Defined here because destroying the unique_ptr needs Impl as a complete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float dt) {
    // Asked once, so that a tick runs both checks or neither.
    const bool validates = validatesFrame(impl_->engine.time().frameCount);
    impl_->syncIn(dt);
    if (validates) {
        impl_->validateSync();
    }
    // syncIn may add a parent's carry to a body's velocity for this one step, and writeBack takes
    // it off again with the same dt, so the three belong together. Writing back before the events
    // lets handlers see the new transforms.
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->writeBack(dt);
    impl_->collectEvents();
    if (validates) {
        impl_->validateListeners();
    }
    impl_->deliverEvents();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                bool hitTriggers) {
    return impl_->raycast(ray, maxDistance, hitTriggers);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b) {
    impl_->ignore(a, b);
}

bool PhysicsWorld::isIgnored(const Collider& a, const Collider& b) const {
    // An id of 0 means the collider was never named for an ignored pair, so there is no key to
    // look up.
    if (a.physicsId_ == 0 || b.physicsId_ == 0) {
        return false;
    }
    return impl_->ignored.contains(pairKey(a.physicsId_, b.physicsId_));
}

std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(impl_->world.GetBodyCount());
}

std::size_t PhysicsWorld::contactCount() const {
    return static_cast<std::size_t>(std::count_if(impl_->pairs.begin(), impl_->pairs.end(),
                                                  [](const ContactPair& p) { return p.touching; }));
}

void PhysicsWorld::addBody(Rigidbody& body) {
    impl_->addBody(body);
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    impl_->removeBody(body);
}

void PhysicsWorld::bodyChanged(Rigidbody& body) {
    // Outside the simulation there is no Box2D body to change; addBody applies the current state
    // when the body joins.
    if (body.slot_ >= 0) {
        impl_->applyBodyState(body);
    }
}

void PhysicsWorld::addCollider(Collider& collider) {
    impl_->addCollider(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    impl_->removeCollider(collider);
}

void PhysicsWorld::forgetCollider(Collider& collider) {
    impl_->forget(collider);
}

void PhysicsWorld::colliderRebuilt(Collider& collider) {
    // Joining anew gives the collider a new registration, unlike the rebuilds in syncIn, which
    // keep the old one so that surviving contacts raise no new events.
    impl_->removeCollider(collider);
    impl_->addCollider(collider);
}

void PhysicsWorld::addGround(Ground& ground) {
    // Adding a floor twice keeps one entry. The list holds bare pointers, so a Ground has to be
    // removed before it is destroyed.
    if (std::find(impl_->grounds.begin(), impl_->grounds.end(), &ground) == impl_->grounds.end()) {
        impl_->grounds.push_back(&ground);
    }
}

void PhysicsWorld::removeGround(Ground& ground) {
    std::erase(impl_->grounds, &ground);
}

PhysicsWorld& installPhysics(Engine& engine) {
    if (PhysicsWorld* existing = engine.system<PhysicsWorld>()) {
        return *existing;
    }
    PhysicsWorld& world = engine.addSystem(std::make_unique<PhysicsWorld>(engine));
    // Components may come in any order: a collider brings in the Rigidbody it belongs to, and
    // addBody returns the existing slot for a body already there.
    for (SceneObject* object : engine.allObjects()) {
        for (const auto& component : object->components()) {
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (auto* body = dynamic_cast<Rigidbody*>(component.get())) {
                world.addBody(*body);
            } else if (auto* collider = dynamic_cast<Collider*>(component.get())) {
                world.addCollider(*collider);
            } else if (auto* ground = dynamic_cast<Ground*>(component.get())) {
                world.addGround(*ground);
            }
        }
    }
    return world;
}

} // namespace throng
