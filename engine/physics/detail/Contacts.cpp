// Contacts: which colliders may touch, what Box2D reported during a step, and the events that
// the components hear after it.
#include "engine/core/Assert.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/PhysicsScene.hpp"

namespace throng {

namespace {

std::uint32_t slotOf(b2Fixture* fixture) {
    return static_cast<std::uint32_t>(fixture->GetUserData().pointer);
}

} // namespace

std::uint32_t PhysicsWorld::Impl::physicsId(Collider& collider) {
    if (collider.physicsId_ == 0) {
        collider.physicsId_ = nextPhysicsId++;
    }
    return collider.physicsId_;
}

void PhysicsWorld::Impl::ignore(Collider& a, Collider& b) {
    if (&a == &b) {
        return;
    }
    const std::uint32_t idA = physicsId(a);
    const std::uint32_t idB = physicsId(b);
    if (!ignored.insert(pairKey(idA, idB))) {
        return;
    }
    ignoredPartners[idA].insert(idB);
    ignoredPartners[idB].insert(idA);
    for (Collider* c : {&a, &b}) {
        if (c->slot_ < 0) {
            continue;
        }
        ColliderRecord& record = colliders[static_cast<std::uint32_t>(c->slot_)];
        record.ignores = true;
        record.id = c->physicsId_;
        if (record.fixture) {
            // Box2D drops a contact the two are in at its next step.
            b2Filter filter = record.fixture->GetFilterData();
            filter.categoryBits |= kIgnoresCategory;
            record.fixture->SetFilterData(filter);
        }
    }
}

void PhysicsWorld::Impl::forget(Collider& collider) {
    const std::uint32_t id = collider.physicsId_;
    auto it = ignoredPartners.find(id);
    if (id == 0 || it == ignoredPartners.end()) {
        return;
    }
    for (std::uint32_t partner : it->second) {
        ignored.erase(pairKey(id, partner));
        if (auto p = ignoredPartners.find(partner); p != ignoredPartners.end()) {
            p->second.erase(id);
            if (p->second.empty()) {
                ignoredPartners.erase(p);
            }
        }
    }
    ignoredPartners.erase(id);
}

bool PhysicsWorld::Impl::idsIgnored(std::uint32_t a, std::uint32_t b) const {
    return ignored.contains(pairKey(colliders[a].id, colliders[b].id));
}

bool PhysicsWorld::Impl::hears(std::uint32_t slot, Component::Hooks hook) {
    // Components are only ever added, and one added during this step's deliveries has not
    // started, so what the objects hold now settles who can hear this step's events.
    ColliderRecord& record = colliders[slot];
    if (record.reg == 0) {
        return false;
    }
    if (record.hooksSeen != engine.contactHooksRevision()) {
        record.hooks = static_cast<std::uint8_t>(
            record.object->hooks() | (record.bodyObject ? record.bodyObject->hooks() : 0));
        record.hooksSeen = engine.contactHooksRevision();
    }
    return (record.hooks & hook) != 0;
}

std::uint8_t PhysicsWorld::Impl::hearers(const ContactPair& pair, ContactKind kind) {
    const Component::Hooks hook = hookOf(kind);
    return static_cast<std::uint8_t>((hears(pair.a, hook) ? 1 : 0) | (hears(pair.b, hook) ? 2 : 0));
}

// ---------------------------------------------------------------- Box2D's callbacks

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    // Two solid fixtures, neither of which ignores anything, always meet: Box2D never pairs the
    // fixtures of one body, nor two bodies of which neither moves, which is what the checks
    // below would find for them. Most new pairs are of this kind, and their records stay unread.
    if (!fa->IsSensor() && !fb->IsSensor() &&
        !((fa->GetFilterData().categoryBits | fb->GetFilterData().categoryBits) &
          kIgnoresCategory)) {
        return true;
    }
    const std::uint32_t a = slotOf(fa);
    const std::uint32_t b = slotOf(fb);
    const ColliderRecord& ra = colliders[a];
    const ColliderRecord& rb = colliders[b];
    // The parts of one body (or of one object without a body) never touch each other.
    if (ra.rigidbody && ra.rigidbody == rb.rigidbody) {
        return false;
    }
    if (!ra.rigidbody && !rb.rigidbody && ra.object == rb.object) {
        return false;
    }
    return !pairIgnored(a, b);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const std::uint32_t a = slotOf(fa);
    const std::uint32_t b = slotOf(fb);
    const std::uint32_t regA = colliders[a].reg;
    const std::uint32_t regB = colliders[b].reg;
    const std::uint64_t key = pairKey(regA, regB);
    if (const std::uint32_t* index = pairIndex.find(key)) {
        pairs[*index].touching = true;
    } else {
        pairIndex.insert(key, static_cast<std::uint32_t>(pairs.size()));
        pairs.push_back(
            ContactPair{a, b, regA, regB, fa->IsSensor() || fb->IsSensor(), true, false});
    }
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    const std::uint32_t a = slotOf(contact->GetFixtureA());
    const std::uint32_t b = slotOf(contact->GetFixtureB());
    if (const std::uint32_t* index = pairIndex.find(pairKey(colliders[a].reg, colliders[b].reg))) {
        pairs[*index].touching = false;
    }
}

// ---------------------------------------------------------------- events

void PhysicsWorld::Impl::erasePair(std::uint32_t index) {
    pairIndex.erase(pairKey(pairs[index].regA, pairs[index].regB));
    if (index + 1 != pairs.size()) {
        pairs[index] = pairs.back();
        std::uint32_t* moved = pairIndex.find(pairKey(pairs[index].regA, pairs[index].regB));
        THRONG_ASSERT(moved, "every contact pair is in the index");
        *moved = index;
    }
    pairs.pop_back();
}

void PhysicsWorld::Impl::collectEvents() {
    // Exits first, so that a handler that stops something on leaving one crowd cannot undo
    // what entering the next one started in the same step; then enters; then every pair that
    // still overlaps (the first tick of a contact included) hears stay.
    exits.clear();
    enters.clear();
    stays.clear();
    if (seenHooksRevision != engine.contactHooksRevision()) {
        seenHooksRevision = engine.contactHooksRevision();
        ++listenersStamp;
    }
    // A side that was disabled, destroyed or told to ignore the other leaves silently: its
    // events are queued like any other and delivery, which checks both sides again before
    // every handler, drops them. Box2D ends the contacts of a fixture that goes and of a pair
    // told to ignore each other, so such a pair is gone within a step.
    for (std::uint32_t i = 0; i < pairs.size();) {
        ContactPair& p = pairs[i];
        if (p.touching && p.reported && !p.trigger) {
            ++i; // two solid colliders still pressed together: nothing more to tell
            continue;
        }
        auto event = [&](ContactKind kind) {
            return ContactEvent{kind, hearers(p, kind), p.a, p.regA, p.b, p.regB};
        };
        if (!p.touching) {
            if (p.reported && p.trigger) {
                if (const ContactEvent exit = event(ContactKind::TriggerExit); exit.hearers) {
                    exits.push_back(exit);
                }
            }
            erasePair(i);
            continue;
        }
        if (!p.reported) {
            p.reported = true;
            const ContactEvent enter =
                event(p.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter);
            if (enter.hearers) {
                enters.push_back(enter);
            }
        }
        // Most overlaps are food under a ring whose crowd hears only enters; an event that no
        // component on either side would hear is not queued at all.
        if (p.trigger) {
            if (p.staySeen != listenersStamp) {
                p.stayHearers = hearers(p, ContactKind::TriggerStay);
                p.staySeen = listenersStamp;
            }
            if (p.stayHearers) {
                stays.push_back(ContactEvent{ContactKind::TriggerStay, p.stayHearers, p.a, p.regA,
                                             p.b, p.regB});
            }
        }
        ++i;
    }
}

void PhysicsWorld::Impl::deliverEvents() {
    // Handlers may disable, destroy or create colliders; each delivery checks again that both
    // sides are still there. Only the next step refills the lists. Each list but the enters
    // holds one kind, known here rather than asked for every event.
    for (std::size_t i = 0; i < exits.size(); ++i) {
        deliver<ContactKind::TriggerExit>(exits[i]);
    }
    exits.clear();
    for (std::size_t i = 0; i < enters.size(); ++i) {
        if (enters[i].kind == ContactKind::TriggerEnter) {
            deliver<ContactKind::TriggerEnter>(enters[i]);
        } else {
            deliver<ContactKind::CollisionEnter>(enters[i]);
        }
    }
    enters.clear();
    for (std::size_t i = 0; i < stays.size(); ++i) {
        deliver<ContactKind::TriggerStay>(stays[i]);
    }
    stays.clear();
}

template <ContactKind kind>
[[gnu::always_inline]] inline void PhysicsWorld::Impl::deliver(const ContactEvent& event) {
    const ContactEvent e = event;
    if (e.hearers & 1) {
        deliverTo<kind>(e.a, e.regA, e.b, e.regB);
    }
    if (e.hearers & 2) {
        deliverTo<kind>(e.b, e.regB, e.a, e.regA);
    }
}

template <ContactKind kind>
[[gnu::always_inline]] inline void
PhysicsWorld::Impl::deliverTo(std::uint32_t self, std::uint32_t selfReg, std::uint32_t other,
                              std::uint32_t otherReg) {
    if (self >= colliders.size() || colliders[self].reg != selfReg) {
        return;
    }
    constexpr Component::Hooks hook = hookOf(kind);
    // Copied out: a handler that adds a collider may move the records.
    SceneObject* const own = colliders[self].object;
    SceneObject* const carrier = colliders[self].bodyObject;
    if ((own->hooks() & hook) && !tell<kind>(*own, self, selfReg, other, otherReg)) {
        return;
    }
    if (carrier && (carrier->hooks() & hook)) {
        tell<kind>(*carrier, self, selfReg, other, otherReg);
    }
}

template <ContactKind kind>
bool PhysicsWorld::Impl::tell(SceneObject& target, std::uint32_t self, std::uint32_t selfReg,
                              std::uint32_t other, std::uint32_t otherReg) {
    constexpr Component::Hooks hook = hookOf(kind);
    // Objects live until the end of the frame, so `target` stays valid; its component list may
    // grow under a handler, hence the index. Components whose class does not hear this kind of
    // event are passed by: calling them would do nothing.
    const auto& components = target.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->hasHook(hook)) {
            continue;
        }
        // Both sides are checked again before every handler: the last one may have disabled,
        // destroyed or parted them.
        if (!valid(self, selfReg) || !valid(other, otherReg) || pairIgnored(self, other)) {
            return false;
        }
        if (!c->started() || !c->isActiveAndEnabled()) {
            continue;
        }
        Collider& with = *colliders[other].collider;
        if constexpr (kind == ContactKind::TriggerEnter) {
            c->onTriggerEnter(with);
        } else if constexpr (kind == ContactKind::TriggerStay) {
            c->onTriggerStay(with);
        } else if constexpr (kind == ContactKind::TriggerExit) {
            c->onTriggerExit(with);
        } else {
            c->onCollisionEnter(with);
        }
    }
    return true;
}

} // namespace throng
