#pragma once
// The Box2D side of PhysicsWorld. Only the physics backend's own files include this.

#include "engine/core/Engine.hpp"
#include "engine/core/SameBits.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/PairSet.hpp"
#include "engine/physics/detail/SlotList.hpp"

#include <box2d/box2d.h>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace throng {

class Engine;
class SceneObject;

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;
// Marks the fixture of a collider that has been told to ignore some other, in the category
// bits Box2D hands the contact filter (the filter is the game's own, so nothing else reads them).
inline constexpr std::uint16_t kIgnoresCategory = 0x8000;

// One Box2D body: a Rigidbody's, or the own body of a static collider or of a trigger.
struct BodyRecord {
    // What every tick reads comes first, so that a body's look costs few cache lines.
    b2Body* body = nullptr;
    SceneObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The object's transform revision when the placement below was taken: while it stands, an
    // object at the top of the scene has not been moved, turned or scaled, and its body and
    // shapes need no look.
    std::uint64_t revision = 0;
    // The placement last given to or taken from the body, to tell when code moved the object.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int depth = 0;
    float drag = 0.0f;
    bool live = false;
    // Whether there is a carry: a flag is read at once, two float compares are not.
    bool hasCarry = false;
    // Whether every fixture is a circle about the centre (`isRound`), kept up whenever a
    // fixture comes, goes or changes, so that placing the body does not walk its fixtures.
    bool round = true;
    // The velocity added for this step to carry the body along with its parent.
    b2Vec2 carry{0.0f, 0.0f};
    // The colliders whose fixtures live on this body, looked at every tick.
    SlotList fixtures;
    // The object's local position at that time: while it stands, a move came from a parent.
    Vec3 local{0.0f};
    // The turn is kept up only while the body is not round: a round one never reads it.
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // For a Rigidbody, every collider that belongs to it, triggers included.
    std::vector<std::uint32_t> members;
    // The object's parent when the depth was taken; a new parent changes the write order.
    SceneObject* parent = nullptr;
};

// A collider's shape as given to Box2D, in its body's frame.
struct FixtureShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Circle;
    float radius = 0.0f;
    b2Vec2 half{0.0f, 0.0f};
    b2Vec2 center{0.0f, 0.0f};
    float angle = 0.0f;
    bool operator==(const FixtureShape& o) const {
        return kind == o.kind && radius == o.radius && half == o.half && center == o.center &&
               angle == o.angle;
    }
};

// Bit for bit: the same bits make the same fixture, and the test is a few instructions for
// each of the thousands of shapes looked at every tick.
static_assert(sizeof(ColliderShape) == 32, "ColliderShape is compared as plain bytes");

struct ColliderRecord {
    // What every tick reads comes first: the shape check, then what each contact reads.
    Collider* collider = nullptr;
    b2Fixture* fixture = nullptr;
    // What the shape was made from, for a collider that is not placed in the frame of a body
    // below it: the collider's own outline and its object's scale (`scale`). While both
    // stand, so does the shape.
    ColliderShape source{};
    // A solid collider on an object below its Rigidbody's: its offset is read every tick.
    bool relative = false;
    bool ignores = false;
    bool ownBody = false;
    bool rebuildQueued = false;
    // Registration number, fresh each time the collider is enabled; 0 marks a free slot.
    std::uint32_t reg = 0;
    // The collider's object, read for every contact every step: kept here, one step nearer.
    SceneObject* object = nullptr;
    // The engine's destroy revision when the object was last seen not going.
    std::uint64_t standingAt = ~std::uint64_t{0};
    // The collider's name for ignored pairs (0 until it has one), beside `ignores`: both are
    // read for every pair the broad phase finds again.
    std::uint32_t id = 0;
    std::uint32_t body = kNoSlot;
    // That body's object when it is not the collider's own, read for every event.
    SceneObject* bodyObject = nullptr;
    // The body whose object hears this collider's events besides its own; none when static.
    Rigidbody* rigidbody = nullptr;
    // The contact hooks of the objects that hear this collider, as they were at the engine's
    // contact hooks revision `hooksSeen`: who listens is asked once, not for every pair.
    std::uint64_t hooksSeen = ~std::uint64_t{0};
    std::uint8_t hooks = 0;
    Vec3 scale{0.0f};
    FixtureShape shape{};
    // The collider's parent when it was attached; a new parent may bring a new body.
    SceneObject* parent = nullptr;
};

// Each kind is the bit of the hook that hears it.
enum class ContactKind : std::uint8_t {
    TriggerEnter = Component::kTriggerEnterHook,
    TriggerStay = Component::kTriggerStayHook,
    TriggerExit = Component::kTriggerExitHook,
    CollisionEnter = Component::kCollisionEnterHook,
};

// A contact kind is its hook's bit.
constexpr Component::Hooks hookOf(ContactKind kind) {
    return static_cast<Component::Hooks>(kind);
}

// One key for a pair of ids, whichever comes first.
inline std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (static_cast<std::uint64_t>(a) << 32) | b
                 : (static_cast<std::uint64_t>(b) << 32) | a;
}

// Two colliders in contact, by slot and registration number.
struct ContactPair {
    std::uint32_t a = 0, b = 0;
    std::uint32_t regA = 0, regB = 0;
    bool trigger = false;
    bool touching = false; // as Box2D last reported
    bool reported = false; // its enter was delivered
    // Who hears its stay, as worked out at the world's `listenersStamp` `staySeen`: a trigger
    // pair lasts many ticks and its colliders' records are not read again for it.
    std::uint8_t stayHearers = 0;
    std::uint64_t staySeen = 0;
};

struct ContactEvent {
    ContactKind kind;
    // Which sides have a component that hears this kind: 1 for a, 2 for b. A side without one
    // when the event is queued gains none that has started before it is delivered.
    std::uint8_t hearers;
    std::uint32_t a, regA, b, regB;
};

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    explicit Impl(Engine& engine, PhysicsWorld& owner);
    ~Impl() override;

    Engine& engine;
    PhysicsWorld& owner;
    b2World world{b2Vec2(0.0f, 0.0f)};

    std::vector<BodyRecord> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<ColliderRecord> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::uint32_t nextReg = 1;
    std::uint32_t nextPhysicsId = 1;
    std::vector<Ground*> grounds;

    // Rigid bodies in write-back order: parents before the bodies below them.
    std::vector<std::uint32_t> writeOrder;
    bool writeOrderDirty = false;
    // Where each depth begins in it, kept for the next time the order is worked out.
    std::vector<std::uint32_t> depthStarts;
    std::vector<std::uint32_t> rebuildQueue;
    // The engine's hierarchy revision at the last step: while it stands, no parent changed.
    std::uint64_t seenHierarchy = ~std::uint64_t{0};

    std::vector<ContactPair> pairs;
    // Moves whenever what some collider's objects hear may have changed: the engine's contact
    // hooks revision moved, or a collider went to another body or away.
    std::uint64_t listenersStamp = 1;
    std::uint64_t seenHooksRevision = ~std::uint64_t{0};
    void forgetListeners(ColliderRecord& record) {
        record.hooksSeen = ~std::uint64_t{0};
        ++listenersStamp;
    }
    // Where each pair stands in `pairs`, by its registration numbers.
    PairIndex pairIndex;
    PairSet ignored;
    // A wall ends up ignoring every figure that ever bumped it: sets, so that forgetting one
    // figure does not read the wall's whole list.
    std::unordered_map<std::uint32_t, std::unordered_set<std::uint32_t>> ignoredPartners;
    // A step's events in the order they are told: exits, enters, stays.
    std::vector<ContactEvent> exits;
    std::vector<ContactEvent> enters;
    std::vector<ContactEvent> stays;

    // ---- bodies and colliders (Bodies.cpp)
    std::uint32_t addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    void applyBodyState(Rigidbody& rigidbody);
    // Set on every moving body every tick: kept in line, and so is the call that leads here.
    void applyVelocity(Rigidbody& rigidbody) {
        // The body's type always follows the Rigidbody's (applyBodyState sees to it).
        b2Body* body = bodies[static_cast<std::uint32_t>(rigidbody.slot_)].body;
        const Vec3 v = rigidbody.velocity_;
        if (!rigidbody.kinematic_ && std::isfinite(v.x) && std::isfinite(v.z)) {
            body->SetLinearVelocity(b2Vec2(v.x, v.z));
        } else {
            // Kinematic bodies stand where they are put; the velocity is only kept. So is one
            // that is not a number, which would wreck the simulation.
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
    }
    std::uint32_t createBody(SceneObject& object, b2BodyType type, Rigidbody* rigidbody);
    void destroyBody(std::uint32_t slot);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void attach(std::uint32_t slot);
    void detach(std::uint32_t slot);
    void queueRebuild(std::uint32_t slot);
    void queueRebuildBelow(SceneObject& object);
    void flushRebuilds();
    // The collider's object's scale as its shape takes it.
    static Vec3 scaleOf(const ColliderRecord& record) {
        const Transform& t = record.object->transform();
        return glm::abs(record.object->parent() ? t.lossyScale() : t.localScale());
    }
    FixtureShape fixtureShape(const ColliderRecord& record, const ColliderShape& source,
                              Vec3 scale) const;
    void applyShape(ColliderRecord& record, const FixtureShape& shape);
    void syncIn(float dt);
    void placeBody(BodyRecord& record, float dt);
    bool isRound(const BodyRecord& record) const;
    // The collider's outline, as `shape()` gives it, without the virtual call.
    static ColliderShape outlineOf(const Collider& collider) {
        switch (collider.outline_) {
        case Collider::Outline::Sphere:
            return static_cast<const SphereCollider&>(collider).shape();
        case Collider::Outline::Capsule:
            return static_cast<const CapsuleCollider&>(collider).shape();
        case Collider::Outline::Box:
            return static_cast<const BoxCollider&>(collider).shape();
        }
        return collider.shape();
    }
    // Whether `outlineOf(collider)` would give `source` again, bit for bit, read straight from
    // the collider's fields: the kind never changes, and the parts of the outline made from
    // others (a ball's half size from its radius) come out the same when those do.
    static bool outlineStands(const Collider& collider, const ColliderShape& source) {
        switch (collider.outline_) {
        case Collider::Outline::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            return sameBits(sphere.center, source.center) &&
                   sameBits(sphere.radius(), source.radius);
        }
        case Collider::Outline::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            return sameBits(capsule.center, source.center) &&
                   sameBits(capsule.radius(), source.radius) &&
                   sameBits(std::max(capsule.height * 0.5f, capsule.radius()), source.halfSize.y);
        }
        case Collider::Outline::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            return sameBits(box.center, source.center) &&
                   sameBits(glm::abs(box.size) * 0.5f, source.halfSize);
        }
        }
        return sameBits(collider.shape(), source);
    }
    // Whether a shape on the body may differ from its fixture's; the look is cheap, the
    // rebuild is not. `unmoved`: the body's object is at the top of the scene and its
    // transform has not been written since the shapes were last looked at, so their scale
    // stands.
    bool shapesMayHaveChanged(const BodyRecord& record, bool unmoved) const {
        for (std::uint32_t slot : record.fixtures) {
            const ColliderRecord& collider = colliders[slot];
            if (!collider.fixture) {
                continue;
            }
            if (collider.relative || !outlineStands(*collider.collider, collider.source) ||
                (!unmoved && scaleOf(collider) != collider.scale)) {
                return true;
            }
        }
        return false;
    }
    void reshape(BodyRecord& record);
    void writeBack(float dt);
    // The checked builds' looks behind the fast paths (Validate.cpp): after the sync pass,
    // every body stands where its object is and every fixture is what its collider makes;
    // after the events are collected, every kept answer to who listens is the one the objects
    // give now. They only read.
    void validateSync() const;
    void validateListeners() const;

    // ---- contacts (Contacts.cpp)
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // Asked before every handler a contact calls, so the common answers come without a call.
    bool pairIgnored(std::uint32_t a, std::uint32_t b) const {
        return colliders[a].ignores && colliders[b].ignores && idsIgnored(a, b);
    }
    bool idsIgnored(std::uint32_t a, std::uint32_t b) const;
    bool valid(std::uint32_t slot, std::uint32_t reg) {
        if (slot >= colliders.size() || colliders[slot].reg != reg) {
            return false;
        }
        // The object's own mark is read again only after some object was asked to go: for a
        // trigger that hears its stays, the other side's object is otherwise never touched.
        ColliderRecord& record = colliders[slot];
        const std::uint64_t revision = engine.destroyRevision();
        if (record.standingAt == revision) {
            return true;
        }
        if (record.object->destroyPending()) {
            return false;
        }
        record.standingAt = revision;
        return true;
    }
    bool hears(std::uint32_t slot, Component::Hooks hook);
    std::uint8_t hearers(const ContactPair& pair, ContactKind kind);
    void erasePair(std::uint32_t index);
    void collectEvents();
    void deliverEvents();
    template <ContactKind kind> void deliver(const ContactEvent& event);
    template <ContactKind kind>
    void deliverTo(std::uint32_t self, std::uint32_t selfReg, std::uint32_t other,
                   std::uint32_t otherReg);
    // Calls the handlers on one object that hear the event; false once the pair is gone.
    template <ContactKind kind>
    bool tell(SceneObject& target, std::uint32_t self, std::uint32_t selfReg, std::uint32_t other,
              std::uint32_t otherReg);
    std::uint32_t physicsId(Collider& collider);
    void ignore(Collider& a, Collider& b);
    void forget(Collider& collider);

    // ---- rays (Raycast.cpp)
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, bool hitTriggers);
};

// Box2D's angle for an object turned by `rotation` about the vertical axis.
float planarAngle(Quat rotation);

} // namespace throng
