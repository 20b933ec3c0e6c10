// What the step's fast paths skip, recomputed and compared (the checked builds only run it).
#include "engine/core/Assert.hpp"
#include "engine/core/BitCast.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/detail/PhysicsScene.hpp"

#include <cmath>
#include <cstdint>

namespace throng {

namespace {

// Bit for bit, so that a place not a number is still the same place.
[[maybe_unused]] bool sameFloat(float a, float b) {
    return bitCast<std::uint32_t>(a) == bitCast<std::uint32_t>(b);
}

// The contact hooks of the objects that hear a collider, asked now.
[[maybe_unused]] std::uint8_t hooksNow(const ColliderRecord& record) {
    return static_cast<std::uint8_t>(record.object->hooks() |
                                     (record.bodyObject ? record.bodyObject->hooks() : 0));
}

} // namespace

void PhysicsWorld::Impl::validateSync() const {
    for (const BodyRecord& record : bodies) {
        if (!record.live) {
            continue;
        }
        // A body skipped as unmoved must stand where its object is, as a placed one does.
        const Transform& t = record.object->transform();
        const Vec3 p = t.position();
        THRONG_ASSERT(sameFloat(p.x, record.x) && sameFloat(p.z, record.z),
                      "a body's kept place is not its object's");
        THRONG_ASSERT(record.round == isRound(record),
                      "a body's kept roundness is not its shapes'");
        if (!isRound(record) && std::isfinite(p.x) && std::isfinite(p.z)) {
            const Quat q = t.rotation();
            THRONG_ASSERT(q == record.rotation, "a body's kept turn is not its object's");
        }
        // And its shapes what their colliders make of them now.
        for (std::uint32_t slot : record.fixtures) {
            const ColliderRecord& collider = colliders[slot];
            if (!collider.fixture) {
                continue;
            }
            const ColliderShape outline = outlineOf(*collider.collider);
            THRONG_ASSERT(sameBits(outline, collider.source),
                          "a fixture kept an outline its collider no longer has");
            const Vec3 scale = scaleOf(collider);
            THRONG_ASSERT(scale == collider.scale,
                          "a fixture kept a scale its object no longer has");
            THRONG_ASSERT(fixtureShape(collider, outline, scale) == collider.shape,
                          "a fixture is not the shape its collider makes");
        }
    }
}

void PhysicsWorld::Impl::validateListeners() const {
    const std::uint64_t revision = engine.contactHooksRevision();
    for (const ColliderRecord& record : colliders) {
        if (record.reg != 0 && record.hooksSeen == revision) {
            THRONG_ASSERT(record.hooks == hooksNow(record),
                          "a collider's kept listeners are not its objects' hooks");
        }
    }
    THRONG_ASSERT(seenHooksRevision == revision, "the events were collected at an older revision");
    const auto hearsStay = [&](std::uint32_t slot) {
        const ColliderRecord& record = colliders[slot];
        return record.reg != 0 && (hooksNow(record) & hookOf(ContactKind::TriggerStay)) != 0;
    };
    for (const ContactPair& pair : pairs) {
        if (!pair.trigger || pair.staySeen != listenersStamp) {
            continue;
        }
        const auto now =
            static_cast<std::uint8_t>((hearsStay(pair.a) ? 1 : 0) | (hearsStay(pair.b) ? 2 : 0));
        THRONG_ASSERT(pair.stayHearers == now,
                      "a trigger pair's kept stay listeners are not those its sides have now");
    }
}

} // namespace throng
