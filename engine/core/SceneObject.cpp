#include "engine/core/SceneObject.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"

#include <algorithm>

namespace throng {

SceneObject::SceneObject(Engine& engine, std::string name, std::uint64_t serial)
    : transform_(*this), name_(std::move(name)), engine_(&engine), serial_(serial) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    engine_->onTagChanged(*this, old);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        engine_->onActiveChanged(*this, now);
    }
    // A copy: hooks may re-parent children.
    const std::vector<SceneObject*> children = children_;
    for (SceneObject* child : children) {
        child->refreshActiveInHierarchy(now);
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) {
        return;
    }
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    if (parent_) {
        parent_->removeChild(this);
    }
    parent_ = parent;
    ++engine_->hierarchyRevision_;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    transform_.parentChanged(parent_ ? &parent_->transform_ : nullptr);
    if (keepWorldPlacement) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3{1.0f};
        transform_.setLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3{1e-6f}));
    }
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::removeChild(SceneObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

SceneObject* SceneObject::childAt(std::initializer_list<std::size_t> path) const {
    const SceneObject* current = this;
    for (std::size_t index : path) {
        current = current->child(index);
        if (!current) {
            return nullptr;
        }
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

SceneObject& SceneObject::root() {
    SceneObject* r = this;
    while (r->parent_) {
        r = r->parent_;
    }
    return *r;
}

void* SceneObject::blockFor(std::size_t size, std::size_t align) {
    return engine_->blocks_->allocate(size, align);
}

void SceneObject::setBlock(Component& component, std::uint8_t hooks, std::size_t size,
                           std::size_t align) {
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
    if (c.hooks_ & kContactHooks & ~hooks_) {
        ++engine_->contactHooksRevision_;
    }
    hooks_ |= c.hooks_;
    lookups_.clear();
    components_.push_back(std::move(component));
    engine_->registerComponent(c);
}

void SceneObject::addCamera(Camera& camera) {
    engine_->registerCamera(camera);
}

} // namespace throng
