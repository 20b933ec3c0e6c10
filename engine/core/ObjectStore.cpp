/*
 * Keeps the engine's lists in step as objects and components join, change tag and go. Apart from
 * the cameras, a plain sorted vector, an entry's slot number is stored in the object or component
 * itself, so leaving needs no search. A removal leaves an empty place, which is why the loops test
 * for null. Destruction reads slots and flags from the dying, so release(), which frees the
 * objects, has to come after dropComponents() and unlink().
 */
#include "engine/core/ObjectStore.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"

#include <algorithm>

namespace throng {

// ---------------------------------------------------------------- objects

SceneObject& ObjectStore::add(ObjectHandle object) {
    // Taken before the move, which leaves `object` empty; the object itself keeps its address.
    SceneObject& added = *object;
    objects_.push(std::move(object));
    return added;
}

SceneObject* ObjectStore::find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object && object->activeInHierarchy_ && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> ObjectStore::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) {
        return found;
    }
    for (SceneObject* object : it->second.members) {
        if (object && object->activeInHierarchy_) {
            found.push_back(object);
        }
    }
    return found;
}

SceneObject* ObjectStore::findWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(std::string(tag));
    return it == tagIndex_.end() ? nullptr : firstActive(it->second.members);
}

SceneObject* ObjectStore::firstActive(const TagMembers& members) {
    for (SceneObject* object : members) {
        if (object && object->activeInHierarchy_) {
            return object;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> ObjectStore::all() const {
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (object) {
            all.push_back(object.get());
        }
    }
    return all;
}

std::vector<SceneObject*> ObjectStore::notKept() const {
    std::vector<SceneObject*> leaving;
    for (const auto& object : objects_) {
        SceneObject* o = object.get();
        // Only the root's flag counts: a child under a kept root stays, whatever its own `kept_`
        // says.
        if (o && !o->root().kept_) {
            leaving.push_back(o);
        }
    }
    return leaving;
}

// Leaves the old list by slot number, then joins the list of `tag_`, which must already hold the
// new tag. An object in no list yet (`kNoSlot`) only joins.
void ObjectStore::retag(SceneObject& object, const std::string& oldTag) {
    if (object.tagSlot_ != SceneObject::kNoSlot) {
        if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) {
            it->second.members.remove(object.tagSlot_);
            it->second.members.squeeze();
        }
        object.tagSlot_ = SceneObject::kNoSlot;
    }
    TagList& list = tagIndex_[object.tag_];
    // `newest` does not drop when members leave: with serials 3 and 7 listed and 7 gone, 8 is
    // appended, but 5 still takes the search below.
    if (object.serial_ > list.newest) {
        list.newest = object.serial_;
        list.members.push(&object);
        return;
    }
    // An older object given this tag again: it goes in its place by creation order.
    list.members.squeezeNow();
    // The search reads `serial_` through each entry it probes, so a hole would be a null
    // dereference; hence the squeeze first. With serials 2, 5 and 9 listed, 4 lands at place 1 and
    // the insert renumbers 5 and 9.
    auto at = std::lower_bound(
        list.members.begin(), list.members.end(), &object,
        [](const SceneObject* a, const SceneObject* b) { return a->serial_ < b->serial_; });
    list.members.insert(static_cast<std::size_t>(at - list.members.begin()), &object);
}

// ---------------------------------------------------------------- components

void ObjectStore::add(Component& component) {
    component.order_ = nextComponentOrder_++;
    components_.push(&component);
    if (component.hooks_ & Component::kPhysicsTickHook) {
        physicsTickers_.push(&component);
    }
    if (component.hooks_ & Component::kFrameHook) {
        frameTickers_.push(&component);
    }
    if (component.hooks_ & Component::kGuiHook) {
        guiPainters_.push(&component);
    }
}

void ObjectStore::addCamera(Camera& camera) {
    // A camera added to an older object goes before those of younger ones.
    auto before = [](const Camera* a, const Camera* b) {
        // Cameras on the same object fall back on `order_`, which add() assigns, so add() has to
        // run before a camera is placed here.
        const std::uint64_t sa = a->object().serial_, sb = b->object().serial_;
        return sa != sb ? sa < sb : a->order_ < b->order_;
    };
    cameras_.insert(std::upper_bound(cameras_.begin(), cameras_.end(), &camera, before), &camera);
}

std::vector<Component*> ObjectStore::components() const {
    std::vector<Component*> live;
    live.reserve(components_.size());
    for (Component* c : components_) {
        if (c) {
            live.push_back(c);
        }
    }
    return live;
}

// ---------------------------------------------------------------- destruction

void ObjectStore::dropComponents(const std::vector<Component*>& dead) {
    if (dead.empty()) {
        return;
    }
    // Holes are made for the whole batch first, so each list is squeezed at most once, after the
    // loop.
    for (Component* c : dead) {
        components_.remove(c->listSlots_[0]);
        if (c->hooks_ & Component::kPhysicsTickHook) {
            physicsTickers_.remove(c->listSlots_[1]);
        }
        if (c->hooks_ & Component::kFrameHook) {
            frameTickers_.remove(c->listSlots_[2]);
        }
        if (c->hooks_ & Component::kGuiHook) {
            guiPainters_.remove(c->listSlots_[3]);
        }
    }
    components_.squeeze();
    physicsTickers_.squeeze();
    frameTickers_.squeeze();
    guiPainters_.squeeze();
    // Goes by the `destroyed_` flag and not by `dead`, so the flag must be set before this call.
    std::erase_if(cameras_, [](const Camera* c) { return c->destroyed_; });
}

void ObjectStore::unlink(const std::vector<SceneObject*>& ordered) {
    // A food container may hold thousands of children: each that goes leaves a hole in its
    // place, and the container squeezes the holes out once they are many.
    parents_.clear();
    // Each tagged object leaves its place in its tag's list; a game has a handful of tags and
    // most objects share the one before them, so the list is looked up only on a change.
    taggedLists_.clear();
    const std::string* lastTag = nullptr;
    TagMembers* lastList = nullptr;
    for (SceneObject* o : ordered) {
        // A doomed parent goes too, so its child list is left as it is.
        if (SceneObject* parent = o->parent(); parent && !parent->doomed_) {
            parent->children_.remove(o->childSlot_);
            if (std::find(parents_.begin(), parents_.end(), parent) == parents_.end()) {
                parents_.push_back(parent);
            }
        }
        if (o->tagSlot_ == SceneObject::kNoSlot) {
            continue;
        }
        if (!lastTag || *lastTag != o->tag_) {
            auto it = tagIndex_.find(o->tag_);
            // Points into the object itself, which stays valid because nothing is freed during
            // this loop.
            lastTag = &o->tag_;
            lastList = it == tagIndex_.end() ? nullptr : &it->second.members;
            if (lastList && std::find(taggedLists_.begin(), taggedLists_.end(), lastList) ==
                                taggedLists_.end()) {
                taggedLists_.push_back(lastList);
            }
        }
        if (lastList) {
            lastList->remove(o->tagSlot_);
        }
        // With the slot cleared, a later retag() will not remove the object a second time.
        o->tagSlot_ = SceneObject::kNoSlot;
    }
    for (TagMembers* list : taggedLists_) {
        list->squeeze();
    }
    for (SceneObject* parent : parents_) {
        parent->children_.squeeze();
    }
}

void ObjectStore::release(const std::vector<SceneObject*>& ordered) {
    for (SceneObject* o : ordered) {
        // Emptying the place frees the object at once, so `ordered` sets the order of freeing and
        // its pointers dangle afterwards.
        objects_.remove(o->slot_);
    }
    objects_.squeeze();
}

std::uint32_t& ObjectStore::ObjectSlot::operator()(const ObjectHandle& object) const {
    return object->slot_;
}

std::uint32_t& ObjectStore::TagSlot::operator()(SceneObject* object) const {
    return object->tagSlot_;
}

template <int List>
std::uint32_t& ObjectStore::ComponentSlot<List>::operator()(Component* component) const {
    // Index 0 is the list of all components; 1, 2 and 3 are the physics, frame and GUI lists,
    // matching the numbers in dropComponents().
    return component->listSlots_[List];
}

} // namespace throng
