#pragma once
#include "engine/core/Camera.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/System.hpp"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>

namespace throng {

class Collider;
class Engine;
class Ground;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0.0f};
    float distance = 0.0f;
    // The collider hit; none when the ray hit the floor.
    Collider* collider = nullptr;
};

// The physics backend: rigid bodies and colliders on the ground plane, stepped on every
// physics tick. The contact events of a step are collected while it runs and delivered after
// it, so handlers may create and destroy anything. The rules are in docs/architecture.md.
class PhysicsWorld : public EngineSystem {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest hit along the ray among the arena floor (every Ground) and every enabled
    // collider, triggers included unless `hitTriggers` is false; none when nothing lies within
    // `maxDistance`. Colliders are where the last physics tick left them.
    [[nodiscard]] std::optional<RaycastHit>
    raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
            bool hitTriggers = true);

    // From now on the two colliders pass through each other and raise no events with each
    // other, for as long as both exist (disabling and enabling them again keeps it so). A
    // contact they are in ends silently.
    void ignoreCollision(Collider& a, Collider& b);
    [[nodiscard]] bool isIgnored(const Collider& a, const Collider& b) const;

    // Bodies in the simulation (rigid bodies and the bodies of static colliders and triggers).
    std::size_t bodyCount() const;
    // Pairs of colliders in contact after the last step.
    std::size_t contactCount() const;

    void physicsStep(float dt) override;

    struct Impl;

  private:
    friend class Rigidbody;
    friend class Collider;
    friend class Ground;
    friend PhysicsWorld& installPhysics(Engine& engine);

    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void forgetCollider(Collider& collider);
    void colliderRebuilt(Collider& collider);
    void addGround(Ground& ground);
    void removeGround(Ground& ground);

    std::unique_ptr<Impl> impl_;
};

// Adds the physics backend to the engine (once; later calls return the same one). Colliders
// and bodies that already exist join it.
PhysicsWorld& installPhysics(Engine& engine);

} // namespace throng
