/*
 * Ties a collider to the physics world and works out its footprint and height range in world
 * space. Enabling registers it with the world, which sets world_; disabling or destruction takes
 * it out through that pointer. The two measuring methods read shape() and the current transform,
 * so they need no physics world.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace throng {

Collider::~Collider() {
    // Removal clears world_, so nothing happens here when onDisable() has already run.
    if (world_) {
        world_->removeCollider(*this);
    }
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) {
        return;
    }
    // Set before the rebuild, which reads the flag to choose the body type and whether the fixture
    // is a sensor.
    trigger_ = trigger;
    if (world_) {
        world_->colliderRebuilt(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (Rigidbody* body = o->get<Rigidbody>(); body && body->enabled()) {
            return body;
        }
    }
    return nullptr;
}

std::vector<Vec2> Collider::footprint(int circleSegments) const {
    const ColliderShape s = shape();
    const Transform& t = object().transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    std::vector<Vec3> local;
    if (s.kind == ColliderShape::Kind::Circle) {
        const int n = std::max(circleSegments, 3);
        // Under uneven scale the circle stays round and takes the larger axis: radius 0.5 at scale
        // (2, 1, 3) gives 1.5. With n = 4 the corners then lie at 1.5 / cos(45°), about 2.12.
        const float r = s.radius * std::max(scale.x, scale.z);
        // The polygon's edges touch the circle, so the polygon holds all of it.
        const float outer = r / std::cos(std::numbers::pi_v<float> / static_cast<float>(n));
        for (int i = 0; i < n; ++i) {
            const float a =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
            local.push_back(Vec3{s.center.x * scale.x + outer * std::cos(a), 0.0f,
                                 s.center.z * scale.z + outer * std::sin(a)});
        }
    } else {
        const float hx = s.halfSize.x * scale.x;
        const float hz = s.halfSize.z * scale.z;
        const float cx = s.center.x * scale.x;
        const float cz = s.center.z * scale.z;
        local = {Vec3{cx - hx, 0.0f, cz - hz}, Vec3{cx + hx, 0.0f, cz - hz},
                 Vec3{cx + hx, 0.0f, cz + hz}, Vec3{cx - hx, 0.0f, cz + hz}};
    }
    // Only the turn about the vertical axis counts on the ground plane.
    const Vec3 f = t.rotation() * kForward;
    // A forward vector pointing straight up or down has no heading on the plane, so the yaw falls
    // back to 0.
    const float yaw = (f.x * f.x + f.z * f.z > 1e-8f) ? std::atan2(f.x, f.z) : 0.0f;
    const Quat turn = glm::angleAxis(yaw, kWorldUp);
    const Vec3 p = t.position();
    std::vector<Vec2> world;
    world.reserve(local.size());
    for (const Vec3& v : local) {
        // The center offset is already in v, so it swings round the object along with the corners.
        const Vec3 w = turn * v;
        world.push_back(Vec2{p.x + w.x, p.z + w.z});
    }
    return world;
}

Vec2 Collider::heightRange() const {
    const ColliderShape s = shape();
    const Transform& t = object().transform();
    // Position 1, center 0.5, half height 1 and scale 2 give middle 2 and half 2, a range of 0 to
    // 4.
    const float sy = std::abs(t.lossyScale().y);
    const float middle = t.position().y + s.center.y * sy;
    const float half = s.halfSize.y * sy;
    return Vec2{middle - half, middle + half};
}

void Collider::onEnable() {
    if (PhysicsWorld* world = engine().system<PhysicsWorld>()) {
        world->addCollider(*this);
    }
}

void Collider::onDisable() {
    if (world_) {
        world_->removeCollider(*this);
    }
}

void Collider::onDestroy() {
    // Id 0 means no ignored pair ever needed to name this collider, so the world has nothing to
    // forget.
    if (physicsId_ == 0) {
        return;
    }
    if (PhysicsWorld* world = engine().system<PhysicsWorld>()) {
        world->forgetCollider(*this);
    }
}

} // namespace throng
