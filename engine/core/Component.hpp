#pragma once
#include "engine/core/Assert.hpp"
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

// A timed routine bound once to its name: the name it runs and is stopped under, and the member
// function of C that makes one pass. A routine that renews itself starts its own binding again,
// so the name and the function cannot drift apart. Declare one constant per routine, such as
// `static constexpr NamedRoutine<Spinner> kSpin{"Spin", &Spinner::Spin};`.
template <class C> struct NamedRoutine {
    std::string_view name;
    Routine (C::*pass)();
};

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
    // Read for every figure many times a frame, so kept at hand rather than asked of the object.
    Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }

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

    // The same through a bound routine. This component must be a C (or derive from one), as it
    // is when a C starts its own routines.
    template <class C>
    requires std::derived_from<C, Component>
    void start(const NamedRoutine<C>& routine) {
        THRONG_ASSERT(dynamic_cast<C*>(this), "a routine runs on a component of its own class");
        startRoutine(std::string(routine.name), (static_cast<C&>(*this).*routine.pass)());
    }
    template <class C> void stop(const NamedRoutine<C>& routine) { stopRoutine(routine.name); }
    template <class C> int running(const NamedRoutine<C>& routine) const {
        return runningRoutines(routine.name);
    }

    // Made when a handle first asks for it: many components are never referred to.
    const LifeToken& lifeToken() const { return life_ || destroyed_ ? life_ : makeLifeToken(); }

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

    // The hooks a component class overrides, so that the frame loop and the contact events
    // visit only the components that do something with them.
    enum Hooks : std::uint8_t {
        kPhysicsTickHook = 1,
        kFrameHook = 2,
        kGuiHook = 4,
        kTriggerEnterHook = 8,
        kTriggerStayHook = 16,
        kTriggerExitHook = 32,
        kCollisionEnterHook = 64,
        kAllHooks = 127
    };
    // A class names its own hook when &T::onFrame is no longer Component's; one it keeps
    // out of sight (a private override) counts as one too.
    template <class T> static constexpr std::uint8_t hooksOf() {
        using Tick = void (Component::*)();
        using Contact = void (Component::*)(Collider&);
        std::uint8_t hooks = 0;
        if constexpr (!requires {
                          { &T::onPhysicsTick } -> std::same_as<Tick>;
                      }) {
            hooks |= kPhysicsTickHook;
        }
        if constexpr (!requires {
                          { &T::onFrame } -> std::same_as<Tick>;
                      }) {
            hooks |= kFrameHook;
        }
        if constexpr (!requires {
                          { &T::onGui } -> std::same_as<Tick>;
                      }) {
            hooks |= kGuiHook;
        }
        if constexpr (!requires {
                          { &T::onTriggerEnter } -> std::same_as<Contact>;
                      }) {
            hooks |= kTriggerEnterHook;
        }
        if constexpr (!requires {
                          { &T::onTriggerStay } -> std::same_as<Contact>;
                      }) {
            hooks |= kTriggerStayHook;
        }
        if constexpr (!requires {
                          { &T::onTriggerExit } -> std::same_as<Contact>;
                      }) {
            hooks |= kTriggerExitHook;
        }
        if constexpr (!requires {
                          { &T::onCollisionEnter } -> std::same_as<Contact>;
                      }) {
            hooks |= kCollisionEnterHook;
        }
        return hooks;
    }
    // Whether this component's class has its own `hook`; without one the call does nothing.
    bool hasHook(Hooks hook) const { return (hooks_ & hook) != 0; }

  private:
    friend class Engine;
    friend class ObjectStore;
    friend class SceneObject;
    friend struct ReleaseComponent;
    const LifeToken& makeLifeToken() const;

    SceneObject* object_ = nullptr;
    Transform* transform_ = nullptr;
    Engine* engine_ = nullptr;
    std::uint8_t hooks_ = kAllHooks;
    // The block of the engine's pool the component lives in: its class's size and alignment.
    std::uint8_t blockAlign_ = 0;
    std::uint32_t blockSize_ = 0;
    // Registration order with the engine, the order of its component lists.
    std::uint64_t order_ = 0;
    // Where it stands in those lists: every component, then the physics-tick, frame and GUI
    // hooks' (each read only where the class has that hook).
    std::uint32_t listSlots_[4] = {0, 0, 0, 0};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;
    bool destroyed_ = false;
    mutable LifeToken life_;
};

template <class T> Ref<T> refTo(T* target) {
    return target ? Ref<T>(target) : Ref<T>{};
}

} // namespace throng
