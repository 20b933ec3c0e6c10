/*
 * Keeps one entry per touching collider, paired with its crowd's root, and drops it on an exit or
 * when a sweep finds the contact over.
 */
#include "crowd/CrowdContacts.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"

namespace throng {

void CrowdContacts::touched(Collider& other, SceneObject& crowdRoot) {
    for (const Contact& contact : contacts_) {
        if (contact.part.get() == &other) {
            return;
        }
    }
    contacts_.push_back({refTo(&other), crowdRoot.ref()});
}

void CrowdContacts::left(const Collider& other) {
    std::erase_if(contacts_, [&](const Contact& c) { return c.part.get() == &other; });
}

bool CrowdContacts::sweep(const std::function<bool(SceneObject&)>& dying) {
    // The null tests come first, so dying is asked only about a crowd that still exists.
    return std::erase_if(contacts_, [&](const Contact& c) {
               const Collider* part = c.part.get();
               SceneObject* crowd = c.crowd.get();
               return !part || !part->enabled() || !part->object().activeInHierarchy() ||
                      part->object().destroyPending() || !crowd || dying(*crowd);
           }) > 0;
}

} // namespace throng
