// Bodies and colliders: keeping Box2D's bodies and fixtures in step with the scene objects.
#include "engine/core/Assert.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/PhysicsScene.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {

// Box2D has no use for empty shapes; a ring that has shrunk to nothing stays a speck.
constexpr float kMinSize = 0.001f;
// The longest move in one tick that a parent's carry makes by velocity, about twice a walking
// crowd's: what it bumps into on the way is pushed as a walking figure would push it. A
// longer one (a crowd swinging round, a jump) places the body anew.
constexpr float kMaxCarry = 0.25f;

int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        ++depth;
    }
    return depth;
}

b2Vec2 rotated(b2Vec2 v, float angle) {
    return b2Mul(b2Rot(angle), v);
}

// The enabled Rigidbody on the object or its nearest ancestor.
Rigidbody* findRigidbody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (Rigidbody* body = o->get<Rigidbody>(); body && body->enabled()) {
            return body;
        }
    }
    return nullptr;
}

void eraseValue(std::vector<std::uint32_t>& list, std::uint32_t value) {
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

bool finite(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.z);
}

} // namespace

float planarAngle(Quat rotation) {
    // Turning by yaw about world up maps (x, z) the way Box2D's angle -yaw maps (x, y).
    const Vec3 f = rotation * kForward;
    if (f.x * f.x + f.z * f.z > 1e-8f) {
        return -std::atan2(f.x, f.z);
    }
    const Vec3 r = rotation * Vec3{1.0f, 0.0f, 0.0f};
    return -std::atan2(-r.z, r.x);
}

PhysicsWorld::Impl::Impl(Engine& e, PhysicsWorld& o) : engine(e), owner(o) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // Figures walk a few units a second and are a good fraction of a unit across: no tick
    // carries one through another, so the costly sweep for fast bodies is left out.
    world.SetContinuousPhysics(false);
}

PhysicsWorld::Impl::~Impl() {
    world.SetContactListener(nullptr);
    for (ColliderRecord& record : colliders) {
        if (record.reg != 0) {
            record.collider->world_ = nullptr;
            record.collider->slot_ = -1;
        }
    }
    for (BodyRecord& record : bodies) {
        if (record.live && record.rigidbody) {
            record.rigidbody->world_ = nullptr;
            record.rigidbody->slot_ = -1;
        }
    }
}

// ---------------------------------------------------------------- bodies

std::uint32_t PhysicsWorld::Impl::createBody(SceneObject& object, b2BodyType type,
                                             Rigidbody* rigidbody) {
    std::uint32_t slot;
    if (!freeBodies.empty()) {
        slot = freeBodies.back();
        freeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies.size());
        bodies.emplace_back();
    }
    const Transform& t = object.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    b2BodyDef def;
    def.type = type;
    def.position.Set(p.x, p.z);
    def.angle = planarAngle(q);
    // Figures turn because code turns them, never because something bumped them.
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    def.userData.pointer = slot;
    BodyRecord& record = bodies[slot];
    record = BodyRecord{};
    record.body = world.CreateBody(&def);
    record.object = &object;
    record.rigidbody = rigidbody;
    record.x = p.x;
    record.y = p.y;
    record.z = p.z;
    record.rotation = q;
    record.local = t.localPosition();
    record.revision = t.revision();
    record.depth = depthOf(object);
    record.parent = object.parent();
    record.live = true;
    return slot;
}

void PhysicsWorld::Impl::destroyBody(std::uint32_t slot) {
    THRONG_ASSERT(slot < bodies.size() && bodies[slot].live, "a body is destroyed once");
    BodyRecord& record = bodies[slot];
    world.DestroyBody(record.body);
    const bool wasRigid = record.rigidbody != nullptr;
    record = BodyRecord{};
    freeBodies.push_back(slot);
    if (wasRigid) {
        writeOrderDirty = true;
    }
}

std::uint32_t PhysicsWorld::Impl::addBody(Rigidbody& rigidbody) {
    if (rigidbody.slot_ >= 0) {
        return static_cast<std::uint32_t>(rigidbody.slot_);
    }
    const std::uint32_t slot = createBody(
        rigidbody.object(), rigidbody.kinematic_ ? b2_kinematicBody : b2_dynamicBody, &rigidbody);
    rigidbody.slot_ = static_cast<int>(slot);
    rigidbody.world_ = &owner;
    BodyRecord& record = bodies[slot];
    record.drag = rigidbody.drag;
    record.body->SetLinearDamping(std::max(0.0f, rigidbody.drag));
    applyBodyState(rigidbody);
    writeOrderDirty = true;
    // Colliders at or below this object that belonged elsewhere now belong to this body.
    queueRebuildBelow(rigidbody.object());
    return slot;
}

void PhysicsWorld::Impl::removeBody(Rigidbody& rigidbody) {
    if (rigidbody.slot_ < 0) {
        return;
    }
    const auto slot = static_cast<std::uint32_t>(rigidbody.slot_);
    THRONG_ASSERT(slot < bodies.size() && bodies[slot].rigidbody == &rigidbody,
                  "a Rigidbody's slot holds its own body");
    // Its colliders fall to the next body up, or stand as static ones, on the next tick.
    for (std::uint32_t member : bodies[slot].members) {
        ColliderRecord& c = colliders[member];
        if (c.body == slot) {
            c.fixture = nullptr; // goes with the body
            c.body = kNoSlot;
        }
        c.rigidbody = nullptr;
        c.bodyObject = nullptr;
        forgetListeners(c);
        queueRebuild(member);
    }
    destroyBody(slot);
    rigidbody.slot_ = -1;
    rigidbody.world_ = nullptr;
}

void PhysicsWorld::Impl::applyBodyState(Rigidbody& rigidbody) {
    b2Body* body = bodies[static_cast<std::uint32_t>(rigidbody.slot_)].body;
    const b2BodyType want = rigidbody.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    if (body->GetType() != want) {
        body->SetType(want);
        // Box2D drops the body's contacts on a change of type and would only find them again
        // after the next step; placing it again has them found in that step, so the change
        // raises no exit and enter.
        body->SetTransform(body->GetPosition(), body->GetAngle());
    }
    applyVelocity(rigidbody);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Impl::addCollider(Collider& collider) {
    if (collider.slot_ >= 0) {
        return;
    }
    std::uint32_t slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(colliders.size());
        colliders.emplace_back();
    }
    ColliderRecord& record = colliders[slot];
    record = ColliderRecord{};
    record.collider = &collider;
    record.object = &collider.object();
    record.reg = nextReg++;
    if (nextReg == 0) {
        nextReg = 1;
    }
    record.id = collider.physicsId_;
    record.ignores = collider.physicsId_ != 0 && ignoredPartners.count(collider.physicsId_) != 0;
    collider.slot_ = static_cast<int>(slot);
    collider.world_ = &owner;
    attach(slot);
}

void PhysicsWorld::Impl::removeCollider(Collider& collider) {
    if (collider.slot_ < 0) {
        return;
    }
    const auto slot = static_cast<std::uint32_t>(collider.slot_);
    THRONG_ASSERT(slot < colliders.size() && colliders[slot].collider == &collider,
                  "a collider's slot holds its own record");
    detach(slot);
    colliders[slot] = ColliderRecord{};
    freeColliders.push_back(slot);
    collider.slot_ = -1;
    collider.world_ = nullptr;
}

void PhysicsWorld::Impl::attach(std::uint32_t slot) {
    Collider& collider = *colliders[slot].collider;
    Rigidbody* rigidbody = findRigidbody(collider.object());
    const std::uint32_t rigidSlot = rigidbody ? addBody(*rigidbody) : kNoSlot;
    const bool trigger = collider.isTrigger();
    ColliderRecord& record = colliders[slot];
    record.rigidbody = rigidbody;
    record.bodyObject =
        rigidbody && &rigidbody->object() != &collider.object() ? &rigidbody->object() : nullptr;
    forgetListeners(record);
    record.parent = collider.object().parent();
    if (rigidbody) {
        bodies[rigidSlot].members.push_back(slot);
    }
    if (trigger || !rigidbody) {
        // A trigger rides on a body of its own that always counts as moving, so that it meets
        // static colliders, kinematic bodies and other triggers alike.
        const std::uint32_t own =
            createBody(collider.object(), trigger ? b2_dynamicBody : b2_staticBody, nullptr);
        if (trigger) {
            bodies[own].body->SetSleepingAllowed(false);
        }
        record.body = own;
        record.ownBody = true;
        record.relative = false;
    } else {
        record.body = rigidSlot;
        record.ownBody = false;
        record.relative = &collider.object() != &rigidbody->object();
    }
    BodyRecord& body = bodies[record.body];
    body.fixtures.push_back(slot);

    record.source = outlineOf(collider);
    record.scale = scaleOf(record);
    const FixtureShape shape = fixtureShape(record, record.source, record.scale);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Circle) {
        circle.m_radius = shape.radius;
        circle.m_p = shape.center;
        def.shape = &circle;
    } else {
        box.SetAsBox(shape.half.x, shape.half.y, shape.center, shape.angle);
        def.shape = &box;
    }
    def.density = 1.0f;
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.isSensor = trigger;
    def.userData.pointer = slot;
    if (record.ignores) {
        def.filter.categoryBits |= kIgnoresCategory;
    }
    record.fixture = body.body->CreateFixture(&def);
    record.shape = shape;
    body.round = isRound(body);
}

void PhysicsWorld::Impl::detach(std::uint32_t slot) {
    ColliderRecord& record = colliders[slot];
    if (record.rigidbody && record.rigidbody->slot_ >= 0) {
        eraseValue(bodies[static_cast<std::uint32_t>(record.rigidbody->slot_)].members, slot);
    }
    if (record.body != kNoSlot) {
        BodyRecord& body = bodies[record.body];
        body.fixtures.erase(slot);
        body.round = isRound(body);
        if (record.ownBody) {
            destroyBody(record.body);
        } else if (record.fixture) {
            body.body->DestroyFixture(record.fixture);
        }
    }
    record.fixture = nullptr;
    record.body = kNoSlot;
    record.rigidbody = nullptr;
    record.bodyObject = nullptr;
    forgetListeners(record);
    record.ownBody = false;
    record.relative = false;
}

void PhysicsWorld::Impl::queueRebuild(std::uint32_t slot) {
    ColliderRecord& record = colliders[slot];
    if (!record.rebuildQueued) {
        record.rebuildQueued = true;
        rebuildQueue.push_back(slot);
    }
}

void PhysicsWorld::Impl::queueRebuildBelow(SceneObject& object) {
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& component : o->components()) {
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->slot_ >= 0) {
                queueRebuild(static_cast<std::uint32_t>(c->slot_));
            }
        }
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
}

void PhysicsWorld::Impl::flushRebuilds() {
    while (!rebuildQueue.empty()) {
        std::vector<std::uint32_t> batch;
        batch.swap(rebuildQueue);
        for (std::uint32_t slot : batch) {
            ColliderRecord& record = colliders[slot];
            if (record.reg == 0 || !record.rebuildQueued) {
                continue;
            }
            record.rebuildQueued = false;
            if (record.fixture && record.rigidbody == findRigidbody(record.collider->object())) {
                record.parent = record.collider->object().parent();
                continue;
            }
            // Same registration: contacts that survive the move raise no new events.
            detach(slot);
            attach(slot);
        }
    }
}

// ---------------------------------------------------------------- shapes

FixtureShape PhysicsWorld::Impl::fixtureShape(const ColliderRecord& record, const ColliderShape& s,
                                              Vec3 scale) const {
    const Transform& t = record.object->transform();
    FixtureShape f;
    f.kind = s.kind;
    f.center = b2Vec2(s.center.x * scale.x, s.center.z * scale.z);
    if (s.kind == ColliderShape::Kind::Circle) {
        f.radius = std::max(kMinSize, s.radius * std::max(scale.x, scale.z));
    } else {
        f.half = b2Vec2(std::max(kMinSize, s.halfSize.x * scale.x),
                        std::max(kMinSize, s.halfSize.z * scale.z));
    }
    if (record.relative && record.body != kNoSlot) {
        // Placed in the frame of the body that carries it.
        const b2Body* body = bodies[record.body].body;
        const Vec3 p = t.position();
        const float bodyAngle = body->GetAngle();
        const b2Vec2 offset = rotated(b2Vec2(p.x, p.z) - body->GetPosition(), -bodyAngle);
        const float angle = planarAngle(t.rotation()) - bodyAngle;
        f.center = offset + rotated(f.center, angle);
        if (s.kind == ColliderShape::Kind::Box) {
            f.angle = angle;
        }
    }
    return f;
}

void PhysicsWorld::Impl::applyShape(ColliderRecord& record, const FixtureShape& shape) {
    b2Shape* target = record.fixture->GetShape();
    if (shape.kind == ColliderShape::Kind::Circle) {
        auto* circle = static_cast<b2CircleShape*>(target);
        circle->m_radius = shape.radius;
        circle->m_p = shape.center;
    } else {
        static_cast<b2PolygonShape*>(target)->SetAsBox(shape.half.x, shape.half.y, shape.center,
                                                       shape.angle);
    }
    record.shape = shape;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Impl::syncIn(float dt) {
    const bool reparented = engine.hierarchyRevision() != seenHierarchy;
    seenHierarchy = engine.hierarchyRevision();
    if (reparented) {
        for (std::uint32_t i = 0; i < colliders.size(); ++i) {
            const ColliderRecord& record = colliders[i];
            if (record.reg != 0 && record.object->parent() != record.parent) {
                queueRebuild(i);
            }
        }
    }
    flushRebuilds();
    for (BodyRecord& record : bodies) {
        if (!record.live) {
            continue;
        }
        if (reparented && record.object->parent() != record.parent) {
            record.parent = record.object->parent();
            record.depth = depthOf(*record.object);
            writeOrderDirty = writeOrderDirty || record.rigidbody != nullptr;
        }
        // Most bodies at the top of the scene were last written by the physics itself.
        const bool unmoved =
            record.depth == 0 && record.object->transform().revision() == record.revision;
        if (!unmoved) {
            placeBody(record, dt);
        }
        if (record.rigidbody && record.rigidbody->drag != record.drag) {
            record.drag = record.rigidbody->drag;
            record.body->SetLinearDamping(std::max(0.0f, record.drag));
        }
        // Its shapes next, while its objects are at hand; a shape in the frame of the body
        // reads where the body was just put.
        if (shapesMayHaveChanged(record, unmoved)) {
            reshape(record);
        }
    }
}

bool PhysicsWorld::Impl::isRound(const BodyRecord& record) const {
    for (std::uint32_t slot : record.fixtures) {
        const FixtureShape& shape = colliders[slot].shape;
        if (shape.kind != ColliderShape::Kind::Circle || shape.center.x != 0.0f ||
            shape.center.y != 0.0f) {
            return false;
        }
    }
    return true;
}

void PhysicsWorld::Impl::placeBody(BodyRecord& record, float dt) {
    const Transform& t = record.object->transform();
    record.revision = t.revision();
    const Vec3 p = t.position();
    record.y = p.y;
    const bool moved = p.x != record.x || p.z != record.z;
    // Figures are turned every frame. A body made only of circles about its centre is the
    // same body at any angle (and never turns by itself), so its turn is not even read: for a
    // figure deep in a crowd that is a walk up the whole chain of parents.
    const bool round = record.round;
    if (!moved && round) {
        return;
    }
    Quat q{1.0f, 0.0f, 0.0f, 0.0f};
    if (!round) {
        q = t.rotation();
        if (!moved && q == record.rotation) {
            return;
        }
        record.rotation = q;
    }
    record.x = p.x;
    record.z = p.z;
    if (!finite(p)) {
        return;
    }
    b2Body* body = record.body;
    const b2Vec2 to(p.x, p.z);
    const Vec3 local = t.localPosition();
    const bool carried = record.rigidbody && record.depth > 0 && local == record.local &&
                         body->GetType() == b2_dynamicBody && round && dt > 0.0f;
    record.local = local;
    if (carried) {
        // Its own place under the parent stands, so the parent carried it here since the last
        // step. A short carry rides on the velocity for one step, as the parent's own move
        // would: placing the body anew costs Box2D a fresh contact search on every tick.
        const b2Vec2 shift = to - body->GetPosition();
        if (shift.LengthSquared() <= kMaxCarry * kMaxCarry) {
            record.carry = (1.0f / dt) * shift;
            record.hasCarry = record.carry.x != 0.0f || record.carry.y != 0.0f;
            body->SetLinearVelocity(body->GetLinearVelocity() + record.carry);
            return;
        }
    }
    // Code, or a parent's long jump, moved the object: the body goes there.
    body->SetTransform(to, round ? body->GetAngle() : planarAngle(q));
    if (body->GetType() == b2_dynamicBody) {
        body->SetAwake(true);
    }
}

void PhysicsWorld::Impl::reshape(BodyRecord& record) {
    bool changed = false;
    for (std::uint32_t slot : record.fixtures) {
        ColliderRecord& collider = colliders[slot];
        if (!collider.fixture) {
            continue;
        }
        const ColliderShape source = outlineOf(*collider.collider);
        const Vec3 scale = scaleOf(collider);
        collider.source = source;
        collider.scale = scale;
        const FixtureShape shape = fixtureShape(collider, source, scale);
        if (!(shape == collider.shape)) {
            applyShape(collider, shape);
            changed = true;
        }
    }
    if (changed) {
        record.round = isRound(record);
        // Setting the same placement again refreshes the bounds in the broad phase.
        b2Body* body = record.body;
        body->SetTransform(body->GetPosition(), body->GetAngle());
        if (body->GetType() == b2_dynamicBody) {
            body->ResetMassData();
        }
    }
}

void PhysicsWorld::Impl::writeBack(float dt) {
    if (writeOrderDirty) {
        // By depth, and by slot within one depth. Figures come and go and change crowds all
        // the time, so this is counted out rather than sorted: a few depths, many bodies.
        std::vector<std::uint32_t>& starts = depthStarts;
        starts.assign(1, 0);
        std::uint32_t count = 0;
        for (const BodyRecord& record : bodies) {
            if (record.live && record.rigidbody) {
                const auto depth = static_cast<std::size_t>(record.depth);
                if (starts.size() < depth + 2) {
                    starts.resize(depth + 2, 0);
                }
                ++starts[depth + 1];
                ++count;
            }
        }
        for (std::size_t d = 1; d < starts.size(); ++d) {
            starts[d] += starts[d - 1];
        }
        writeOrder.resize(count);
        for (std::uint32_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i].live && bodies[i].rigidbody) {
                writeOrder[starts[static_cast<std::size_t>(bodies[i].depth)]++] = i;
            }
        }
        writeOrderDirty = false;
    }
    for (std::uint32_t slot : writeOrder) {
        BodyRecord& record = bodies[slot];
        b2Body* body = record.body;
        if (body->GetType() != b2_dynamicBody) {
            continue;
        }
        const b2Vec2 p = body->GetPosition();
        Transform& t = record.object->transform();
        // A body below another may have been carried along by its parent just now; it is put
        // back where its own simulation has it.
        if (record.depth > 0 || p.x != record.x || p.y != record.z) {
            t.setPosition(Vec3{p.x, record.y, p.y});
            record.x = p.x;
            record.z = p.y;
        }
        record.local = t.localPosition();
        record.revision = t.revision();
        b2Vec2 v = body->GetLinearVelocity();
        if (record.hasCarry) {
            // The carry was the parent's, not the body's: it ends with the step. Box2D slowed
            // it down by the drag along with the rest.
            v -= (1.0f / (1.0f + dt * std::max(0.0f, record.drag))) * record.carry;
            body->SetLinearVelocity(v);
            record.carry.SetZero();
            record.hasCarry = false;
        }
        record.rigidbody->velocity_.x = v.x;
        record.rigidbody->velocity_.z = v.y;
    }
}

} // namespace throng
