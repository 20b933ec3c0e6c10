#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace throng {

class Collider;
class Engine;
class SceneObject;
class Transform;

// A behaviour on a scene object. The engine calls the hooks below; nothing of the game runs
// outside them. Lifecycle: created (onCreate, then onEnable when active), started (onStart
// before the first frame tick), ticking (onPhysicsTick, onFrame, onGui), contact events from
// the physics backend, destroyed (onDisable when it was enabled, then onDestroy).
// A disabled component, or one on an inactive object, gets no ticks and no contact events.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Runs `routine` at once up to its first wait; it is then resumed by the engine. The name
    // lets stopRoutine end it. Routines end when the object is destroyed or deactivated;
    // disabling only the component lets a waiting routine finish.
    void startRoutine(std::string name, Routine routine);
    // Ends every running routine of that name on this component.
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    // How many routines of that name are running on this component.
    int runningRoutines(std::string_view name) const;

    const LifeToken& lifeToken() const { return life_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsTick() {}
    virtual void onGui() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collider& /*other*/) {}
    // After a scene load, on every component that exists once the new scene is in place.
    virtual void onSceneLoaded(std::string_view /*sceneName*/) {}
    virtual void onDestroy() {}

    // The per-frame hooks a component class overrides, so that the frame loop visits only the
    // components that do something in each pass.
    enum Hooks : unsigned char {
        kPhysicsTickHook = 1,
        kFrameHook = 2,
        kGuiHook = 4,
        kAllHooks = kPhysicsTickHook | kFrameHook | kGuiHook
    };
    // A class names its own hook when &T::onFrame is no longer Component's; one it keeps
    // out of sight (a private override) counts as one too.
    template <class T> static constexpr unsigned char hooksOf() {
        using Plain = void (Component::*)();
        unsigned char hooks = 0;
        if constexpr (!requires {
                          { &T::onPhysicsTick } -> std::same_as<Plain>;
                      }) {
            hooks |= kPhysicsTickHook;
        }
        if constexpr (!requires {
                          { &T::onFrame } -> std::same_as<Plain>;
                      }) {
            hooks |= kFrameHook;
        }
        if constexpr (!requires {
                          { &T::onGui } -> std::same_as<Plain>;
                      }) {
            hooks |= kGuiHook;
        }
        return hooks;
    }

  private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    unsigned char hooks_ = kAllHooks;
    // Registration order with the engine, the order of its component lists.
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;
    bool destroyed_ = false;
    LifeToken life_ = std::make_shared<const bool>(true);
};

template <class T> Ref<T> refTo(T* target) {
    return target ? Ref<T>(target) : Ref<T>{};
}

} // namespace throng
