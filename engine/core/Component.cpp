/*
 * Keeps a component's enabled state, its hooks and its pool block in step. Routine calls are
 * passed to the engine's routine runner with this component as owner. enableNotified_ pairs the
 * hooks, so onDisable runs only after an onEnable.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

Component::~Component() = default;

const LifeToken& Component::makeLifeToken() const {
    life_ = engine_ ? engine_->makeLifeToken() : std::make_shared<const bool>(true);
    return life_;
}

void ReleaseComponent::operator()(Component* component) const noexcept {
    // The pool, size and alignment are reached through the component, so they are read before its
    // destructor runs.
    BlockPool& pool = *component->engine_->blocks_;
    const std::size_t size = component->blockSize_;
    const std::size_t align = component->blockAlign_;
    component->~Component();
    pool.release(component, size, align);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before creation or on an inactive object only the flag changes; the engine reads it when it
    // creates the component or the object becomes active.
    if (!created_ || destroyed_ || !object_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        // Set before the hook, so a nested setEnabled(false) inside onEnable still gets its
        // onDisable.
        enableNotified_ = true;
        onEnable();
    } else if (enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

void Component::startRoutine(std::string name, Routine routine) {
    if (destroyed_ || !object_->activeInHierarchy()) {
        return; // an inactive object runs no routines; the routine is dropped
    }
    Engine& e = engine();
    e.routines().start(*this, std::move(name), std::move(routine), e.time().time,
                       e.time().frameCount);
}

void Component::stopRoutine(std::string_view name) {
    engine().routines().stop(*this, name);
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(*this);
}

int Component::runningRoutines(std::string_view name) const {
    return engine().routines().running(*this, name);
}

} // namespace throng
