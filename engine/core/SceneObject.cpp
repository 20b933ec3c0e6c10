/*
 * Keeps a node's place in the tree, its active state, its tag and its components in step with the
 * engine that owns it. Changes of tag, effective active state and components are passed on to the
 * engine or its store. Both setActive and setParent end in refreshActiveInHierarchy, which carries
 * the effective state down the subtree. The header's add() takes a block, constructs the component
 * in it, then calls setBlock and attach in that order.
 */
#include "engine/core/SceneObject.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"

#include <algorithm>

namespace throng {

// A full arena holds tens of thousands of objects, most of them the parts of figures: each
// cache line more here is a megabyte more at the arena's peak.
constexpr std::size_t kCacheLine = 64;
// The class is aligned to 64 bytes, so its size grows in whole lines: one byte over 384 would make
// it 448.
static_assert(sizeof(SceneObject) <= 6 * kCacheLine, "a scene object fits in six cache lines");

SceneObject::SceneObject(Engine& engine, std::string name, std::uint64_t serial)
    : transform_(*this), name_(std::move(name)), engine_(&engine), serial_(serial) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    // The store is told after tag_ has changed, so the old tag has to travel along as an argument.
    engine_->store_.retag(*this, old);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    SceneObject* parent = this->parent();
    // An object at the top of the scene has no parent to switch it off, so its own flag alone
    // decides.
    refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    // A child whose own flag is off stays inactive when its parent is switched on, so no change is
    // reported for it. The new state is stored before the call, so whatever runs inside it already
    // reads that state.
    if (changed) {
        engine_->onActiveChanged(*this, now);
    }
    // A copy: hooks may re-parent children.
    const std::vector<SceneObject*> children(children_.filled().begin(), children_.filled().end());
    for (SceneObject* child : children) {
        child->refreshActiveInHierarchy(now);
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    SceneObject* const old = this->parent();
    // Refusing the object itself and its descendants keeps the tree free of cycles, which would
    // make the upward walks in isDescendantOf and root endless.
    if (parent == old || parent == this || (parent && parent->isDescendantOf(*this))) {
        return;
    }
    // World values are worked out through the current parent, so they are read before the link
    // changes.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    if (old) {
        old->children_.remove(childSlot_);
        old->children_.squeeze();
    }
    ++engine_->hierarchyRevision_;
    if (parent) {
        parent->children_.push(this);
    }
    // This is where the parent really changes, since parent() reads it from the transform.
    transform_.parentChanged(parent ? &parent->transform_ : nullptr);
    if (keepWorldPlacement) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3{1.0f};
        // A world scale of 2 under a parent scale of 4 becomes a local scale of 0.5. The floor of
        // 1e-6 keeps the divisor off zero under a flattened parent.
        transform_.setLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3{1e-6f}));
    }
    refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

SceneObject* SceneObject::child(std::size_t index) const {
    if (index >= children_.size()) {
        return nullptr;
    }
    if (!children_.hasHoles()) {
        return children_[index];
    }
    // The AI asks the food container for the child at an index every scan: runs of places
    // that hold fewer children than are left to count are passed a block at a time.
    constexpr std::size_t kBlock = 16;
    std::size_t place = 0;
    const std::size_t places = children_.places();
    for (; place + kBlock <= places; place += kBlock) {
        std::size_t filled = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            filled += children_[place + k] != nullptr;
        }
        // For index 20 and a first block holding 12 children, index drops to 8; a full second
        // block then stops the loop, and the scan below starts at its first place.
        if (filled > index) {
            break;
        }
        index -= filled;
    }
    for (; place < places; ++place) {
        // The index counts down at filled places only, so with A, a hole and B, index 1 gives B.
        if (children_[place] && index-- == 0) {
            return children_[place];
        }
    }
    return nullptr;
}

SceneObject* SceneObject::childAt(std::initializer_list<std::size_t> path) const {
    const SceneObject* current = this;
    for (std::size_t index : path) {
        current = current->child(index);
        if (!current) {
            return nullptr;
        }
    }
    // An empty path gives this object itself.
    return const_cast<SceneObject*>(current);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent(); p; p = p->parent()) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

SceneObject& SceneObject::root() {
    SceneObject* r = this;
    while (SceneObject* p = r->parent()) {
        r = p;
    }
    return *r;
}

void* SceneObject::blockFor(std::size_t size, std::size_t align) {
    return engine_->blocks_->allocate(size, align);
}

void SceneObject::setBlock(Component& component, std::uint8_t hooks, std::size_t size,
                           std::size_t align) {
    // The owning handle carries just a pointer, so the block's size and alignment are noted on the
    // component. The alignment is kept in one byte and must stay below 256.
    component.hooks_ = hooks;
    component.blockSize_ = static_cast<std::uint32_t>(size);
    component.blockAlign_ = static_cast<std::uint8_t>(align);
}

const LifeToken& SceneObject::makeLifeToken() const {
    life_ = engine_->makeLifeToken();
    return life_;
}

void SceneObject::attach(ComponentHandle component) {
    Component& c = *component;
    c.object_ = this;
    c.transform_ = &transform_;
    c.engine_ = engine_;
    constexpr std::uint8_t kContactHooks =
        Component::kTriggerEnterHook | Component::kTriggerStayHook | Component::kTriggerExitHook |
        Component::kCollisionEnterHook;
    // Tested before the hooks are merged: the revision goes up only when the object gains a
    // contact hook that it did not have yet.
    if (c.hooks_ & kContactHooks & ~hooks_) {
        ++engine_->contactHooksRevision_;
    }
    hooks_ |= c.hooks_;
    // A kept answer may be "none" for the very type being added.
    lookups_.clear();
    // Most objects carry one to three components, and the heap's smallest block holds three.
    if (components_.capacity() == 0) {
        components_.reserve(3);
    }
    components_.push_back(std::move(component));
    // Comes last, so that a creation hook run from here finds the component wired up and listed.
    // The reference is still good, as the move passed on ownership and left the component in
    // place.
    engine_->registerComponent(c);
}

void SceneObject::addCamera(Camera& camera) {
    engine_->store_.addCamera(camera);
}

} // namespace throng
