#include "engine/core/Engine.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"

#include <algorithm>

namespace throng {

namespace {

// Runs `hook` on every component of `list` that ticks, in order. The list holds thousands of
// figures' components scattered over the heap, and most of a pass was the wait for each one's
// flags and then its object's: both are asked for a few entries ahead.
template <class List, class Ticks, class Hook>
void tickEach(const List& list, Ticks ticks, Hook hook) {
    constexpr std::size_t kAhead = 8;
    const std::size_t count = list.places();
    for (std::size_t i = 0; i < count && i < list.places(); ++i) {
        if (i + kAhead < list.places()) {
            __builtin_prefetch(list[i + kAhead]);
        }
        if (i + kAhead / 2 < list.places()) {
            if (const Component* next = list[i + kAhead / 2]) {
                __builtin_prefetch(&next->object());
            }
        }
        Component* c = list[i];
        if (ticks(c)) {
            (c->*hook)();
        }
    }
}

} // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : random_(options.seed), clock_(std::move(options.clock)),
      dataFolder_(std::move(options.dataFolder)), screenSize_(options.screenSize) {}

Engine::~Engine() {
    // Components see their destruction hooks while the engine and its services still exist.
    destroyNow(allObjects());
    systemLookups_.clear();
    systems_.clear();
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    void* memory = blocks_->allocate(sizeof(SceneObject), alignof(SceneObject));
    SceneObject& object =
        store_.add(ObjectHandle(new (memory) SceneObject(*this, std::move(name), nextSerial_++)));
    object.sceneId_ = sceneId_;
    if (parent) {
        object.setParent(parent, false);
    }
    return object;
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyPending_) {
        return;
    }
    // Marking hooks nothing, so one list serves every call.
    std::vector<SceneObject*>& stack = markScratch_;
    stack.assign(1, &object);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (SceneObject* child : o->children()) {
            stack.push_back(child);
        }
    }
    ++destroyRevision_;
    pendingDestroy_.push_back(&object);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    object.root().kept_ = true;
}

void Engine::onActiveChanged(SceneObject& object, bool nowActive) {
    for (const auto& c : object.components_) {
        if (!c->created_ || c->destroyed_) {
            continue;
        }
        if (nowActive && c->enabled_ && !c->enableNotified_) {
            c->enableNotified_ = true;
            c->onEnable();
        } else if (!nowActive) {
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->onDisable();
            }
            routines_.stopAll(*c);
        }
    }
}

// ---------------------------------------------------------------- components

void Engine::registerComponent(Component& component) {
    store_.add(component);
    if (buildDepth_ > 0) {
        pendingCreate_.push_back(&component);
    } else {
        createComponent(component);
    }
}

bool Engine::ticks(const Component* c) {
    return c && c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_;
}

void Engine::createComponent(Component& c) {
    if (c.created_ || c.destroyed_) {
        return;
    }
    c.created_ = true;
    c.onCreate();
    if (!c.destroyed_ && c.isActiveAndEnabled() && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.onEnable();
    }
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void Engine::endBuild() {
    if (--buildDepth_ > 0) {
        return;
    }
    // Creation hooks may add further components; those are created in turn.
    while (!pendingCreate_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingCreate_);
        for (Component* c : batch) {
            createComponent(*c);
        }
    }
}

void Engine::runStartups() {
    std::vector<Component*> waiting;
    // The batch's memory serves the next frame's start-ups.
    std::vector<Component*> batch = std::move(startBatch_);
    while (!pendingStart_.empty()) {
        batch.clear();
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (c->destroyed_ || c->started_) {
                continue;
            }
            if (c->isActiveAndEnabled()) {
                c->started_ = true;
                c->onStart();
            } else {
                waiting.push_back(c); // starts once it is enabled and active
            }
        }
    }
    if (!waiting.empty()) {
        pendingStart_.swap(waiting);
    }
    batch.clear();
    startBatch_ = std::move(batch);
}

// ---------------------------------------------------------------- templates

SceneObject* Engine::instantiate(const Template& what, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
    const Placement at{position, rotation};
    return copyTemplate(what, parent, &at);
}

SceneObject* Engine::instantiate(const Template& what, SceneObject* parent) {
    return copyTemplate(what, parent, nullptr);
}

SceneObject* Engine::copyTemplate(const Template& what, SceneObject* parent, const Placement* at) {
    const TemplateBuilder* builder = templates_.find(what.path);
    if (!builder) {
        log_.warn("missing template \"" + what.path + "\"");
        return nullptr;
    }
    return build([&]() -> SceneObject* {
        SceneObject& root = (*builder)(*this);
        if (parent) {
            root.setParent(parent, false);
        }
        if (at) {
            root.transform().setPositionAndRotation(at->position, at->rotation);
        }
        return &root;
    });
}

// ---------------------------------------------------------------- scenes

bool Engine::loadScene(const std::string& name) {
    if (!scenes_.has(name)) {
        log_.warn("unknown scene \"" + name + "\"");
        return false;
    }
    pendingScene_ = name;
    return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    if (!scenes_.has(name)) {
        log_.warn("unknown scene \"" + name + "\"");
        return nullptr;
    }
    pendingAsync_ = std::shared_ptr<SceneLoad>(new SceneLoad(name));
    return pendingAsync_;
}

bool Engine::loadSceneNow(const std::string& name) {
    if (!scenes_.has(name)) {
        log_.warn("unknown scene \"" + name + "\"");
        return false;
    }
    swapScene(name);
    return true;
}

void Engine::activatePendingScene() {
    if (!pendingScene_.empty()) {
        const std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        swapScene(name);
        return;
    }
    if (!pendingAsync_) {
        return;
    }
    SceneLoad& load = *pendingAsync_;
    if (load.progress_ < 0.9f) {
        // The scene is built from code, so "loading" is only paced for the progress bar.
        load.progress_ = std::min(0.9f, load.progress_ + 0.15f);
        return;
    }
    if (!load.allowActivation) {
        return;
    }
    auto finished = std::move(pendingAsync_);
    pendingAsync_.reset();
    swapScene(finished->scene_);
    finished->progress_ = 1.0f;
    finished->done_ = true;
}

void Engine::swapScene(const std::string& name) {
    destroyNow(store_.notKept());
    activeScene_ = name;
    ++sceneId_;
    const SceneBuilder* builder = scenes_.find(name);
    build([&] { (*builder)(*this); });
    for (const auto& s : systems_) {
        s->sceneLoaded(name);
    }
    for (Component* c : store_.components()) {
        if (!c->destroyed_) {
            c->onSceneLoaded(name);
        }
    }
}

// ---------------------------------------------------------------- destruction

// Destruction in phases: gather what goes, run its hooks, then take it out of the lists (the
// components', the parents' and tags', the pending ones) and free it. No hook runs after the
// hooks' phase, so no component sees an object half taken out; freeing runs the components'
// destructors last, in creation order.
void Engine::destroyNow(const std::vector<SceneObject*>& doomed) {
    if (doomed.empty()) {
        return;
    }
    // The lists below are kept from one destruction to the next (a destruction asked for from
    // inside this one's hooks takes fresh ones).
    DestroyScratch scratch = std::move(destroyScratch_);
    collectDoomed(doomed, scratch.ordered);
    prefetchForDestruction(scratch.ordered);
    runDestroyHooks(scratch.ordered, scratch.dead);
    forgetComponents(scratch.dead);
    store_.unlink(scratch.ordered);
    std::erase_if(pendingDestroy_, [](SceneObject* o) { return o->doomed_; });
    store_.release(scratch.ordered);
    destroyScratch_ = std::move(scratch);
}

void Engine::collectDoomed(const std::vector<SceneObject*>& doomed,
                           std::vector<SceneObject*>& ordered) {
    // Everything under a doomed object goes with it. Membership is a mark on the object, so
    // that sweeping the engine's lists afterwards costs no look-ups.
    ordered.clear();
    for (SceneObject* o : doomed) {
        if (!o->doomed_) {
            o->doomed_ = true;
            ordered.push_back(o);
        }
    }
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (SceneObject* child : ordered[i]->children()) {
            if (!child->doomed_) {
                child->doomed_ = true;
                ordered.push_back(child);
            }
        }
    }
    std::sort(ordered.begin(), ordered.end(),
              [](SceneObject* a, SceneObject* b) { return a->serial_ < b->serial_; });
}

void Engine::runDestroyHooks(const std::vector<SceneObject*>& ordered,
                             std::vector<Component*>& dead) {
    dead.clear();
    ++destroyRevision_;
    for (SceneObject* o : ordered) {
        o->destroyPending_ = true;
        for (const auto& c : o->components_) {
            if (c->destroyed_) {
                continue;
            }
            dead.push_back(c.get());
            if (c->created_) {
                if (c->enableNotified_) {
                    c->enableNotified_ = false;
                    c->onDisable();
                }
                c->onDestroy();
            }
            c->destroyed_ = true;
            // After the hooks: a routine one of them started must not outlive the component.
            routines_.stopAll(*c);
            c->life_.reset();
        }
        o->lifeEnded_ = true;
        o->life_.reset();
    }
}

void Engine::forgetComponents(const std::vector<Component*>& dead) {
    if (dead.empty()) {
        return;
    }
    store_.dropComponents(dead);
    auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(pendingCreate_, gone);
    std::erase_if(pendingStart_, gone);
}

void Engine::prefetchForDestruction(const std::vector<SceneObject*>& ordered) {
    // A figure that goes was mostly made long ago, and in a full arena its components and
    // life tokens have left the cache. Read one after the other, each costs a trip to memory;
    // asked for together, in a pass per link of the chain, the trips overlap.
    for (const SceneObject* o : ordered) {
        __builtin_prefetch(o->components_.data());
        __builtin_prefetch(o->life_.get());
    }
    for (const SceneObject* o : ordered) {
        for (const auto& c : o->components_) {
            __builtin_prefetch(c.get());
        }
    }
    for (const SceneObject* o : ordered) {
        for (const auto& c : o->components_) {
            __builtin_prefetch(c->life_.get());
        }
    }
}

void ReleaseObject::operator()(SceneObject* object) const noexcept {
    BlockPool& pool = *object->engine_->blocks_;
    object->~SceneObject();
    pool.release(object, sizeof(SceneObject), alignof(SceneObject));
}

LifeToken Engine::makeLifeToken() {
    return std::allocate_shared<const bool>(PoolAllocator<bool>(blocks_.get()), true);
}

void Engine::flushDestroyed() {
    // Destruction hooks may ask for more destruction; that takes effect in the same pass.
    std::vector<SceneObject*> batch = std::move(destroyBatch_);
    while (!pendingDestroy_.empty()) {
        batch.clear();
        batch.swap(pendingDestroy_);
        destroyNow(batch);
    }
    batch.clear();
    destroyBatch_ = std::move(batch);
}

// ---------------------------------------------------------------- the frame

void Engine::frame(float deltaTime) {
    const float real = std::clamp(deltaTime, 0.0f, Time::kMaxFrameTime);
    const float dt = paused() ? 0.0f : real;
    ++time_.frameCount;
    time_.unscaledDeltaTime = real;
    time_.time += dt;
    time_.deltaTime = dt;
    clock_.advance(dt);

    activatePendingScene();
    runStartups();

    physicsAccumulator_ += dt;
    // A little slack so that float frame times of exactly 0.02 do not skip a tick.
    while (physicsAccumulator_ >= Time::kPhysicsTick - 1e-6f) {
        physicsAccumulator_ -= Time::kPhysicsTick;
        time_.deltaTime = Time::kPhysicsTick;
        tickEach(store_.physicsTickers(), ticks, &Component::onPhysicsTick);
        for (const auto& s : systems_) {
            s->physicsStep(Time::kPhysicsTick);
        }
    }
    time_.deltaTime = dt;

    tickEach(store_.frameTickers(), ticks, &Component::onFrame);
    for (const auto& s : systems_) {
        s->afterFrameTicks(dt);
    }
    routines_.resumeTimed(time_.time, time_.frameCount);

    for (const auto& s : systems_) {
        s->beginGui();
    }
    tickEach(store_.guiPainters(), ticks, &Component::onGui);
    for (const auto& s : systems_) {
        s->endGui();
    }

    routines_.resumeEndOfFrame(time_.time, time_.frameCount);
    flushDestroyed();
    for (const auto& s : systems_) {
        s->endOfFrame();
    }
    input_.endFrame();
}

} // namespace throng
