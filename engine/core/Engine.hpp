#pragma once
#include "engine/core/BlockPool.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/HoledList.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Scenes.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/TextureLibrary.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace throng {

class Camera;

// The engine instance: owns every scene object, the frame loop and the shared services (time,
// random generator, clock, log, data folder, input). Nothing here is global; components reach
// it through their object.
//
// One frame, in order: scene activation, start-up of new components, zero or more physics
// ticks (physics-tick hooks, the backends' step with its contact events), frame ticks,
// backends' after-frame work, routines resumed, GUI pass, end of frame (end-of-frame waits,
// then destruction).
class Engine {
  public:
    struct Options {
        std::uint32_t seed = 1;
        Clock clock = Clock::virtualAt(Clock::kVirtualEpoch);
        DataFolder dataFolder{};
        Vec2 screenSize{1280.0f, 720.0f};
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- services
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    DataFolder& dataFolder() { return dataFolder_; }
    Input& input() { return input_; }
    Device& device() { return device_; }
    TextureLibrary& textures() { return textures_; }
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // Whether a window draws the scene; the window says so while it is open. A headless run
    // draws nothing, and components that only change how the scene looks (the furniture's
    // fading) may then leave their work undone: nothing in the world reads it.
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn) { drawn_ = drawn; }

    // ---- backends
    template <class T> T& addSystem(std::unique_ptr<T> system) {
        T& result = *system;
        systems_.push_back(std::move(system));
        systemLookups_.clear();
        return result;
    }
    // The first backend that implements T, or none. Markers and sounds ask for theirs every
    // frame, so each answer is kept until a backend is added.
    template <class T> T* system() const {
        const void* key = &kSystemKey<std::remove_cv_t<T>>;
        for (const SystemLookup& l : systemLookups_) {
            if (l.key == key) {
                return static_cast<T*>(l.found);
            }
        }
        T* found = nullptr;
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        }
        systemLookups_.push_back(SystemLookup{key, const_cast<std::remove_cv_t<T>*>(found)});
        return found;
    }

    // ---- scene objects
    // A new empty object, at the top of the scene or under `parent` at local origin.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Schedules the object and everything under it for destruction at the end of the frame.
    void destroy(SceneObject& object);
    void destroy(SceneObject* object) {
        if (object) {
            destroy(*object);
        }
    }
    // Keeps the object (its root, with everything under it) across scene loads.
    void keepAcrossLoads(SceneObject& object);

    // The first active object with that name, in the engine's order; none when there is none.
    SceneObject* find(std::string_view name) const;
    // Every active object with that tag, in the engine's order.
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    SceneObject* findWithTag(std::string_view tag) const;
    // Every loaded object, active or not, in the engine's order.
    std::vector<SceneObject*> allObjects() const;
    std::size_t objectCount() const { return objects_.size(); }
    // Every camera not yet destroyed, enabled or not, in the engine's order (by object, then
    // by component): markers ask every frame whether a camera sees them, and a walk over
    // thousands of figures to find the one or two cameras was most of that frame.
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // ---- templates
    TemplateRegistry& templates() { return templates_; }
    // A copy of the template with world position and rotation, under `parent` (none: at the
    // top of the scene). None, with a log line, when the path is not registered.
    SceneObject* instantiate(const Template& what, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // A copy under `parent` at the template's own local placement.
    SceneObject* instantiate(const Template& what, SceneObject* parent = nullptr);
    // Runs `build` as one construction: the creation hooks of everything it adds run when it
    // returns, so that builders can set fields after adding components.
    template <class F> decltype(auto) build(F&& build) {
        ++buildDepth_;
        struct Guard {
            Engine& e;
            ~Guard() { e.endBuild(); }
        } guard{*this};
        return build();
    }

    // ---- scenes
    SceneRegistry& scenes() { return scenes_; }
    // Replaces the scene at the start of the next frame. False when the name is unknown.
    bool loadScene(const std::string& name);
    // Loads in the background; see SceneLoad. None when the name is unknown.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    // Swaps the scene in now (start-up and tests).
    bool loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    std::uint32_t activeSceneId() const { return sceneId_; }

    // ---- the loop
    // Runs one frame that lasted `deltaTime` seconds (capped at Time::kMaxFrameTime).
    void frame(float deltaTime);
    // Asks the run to end after this frame; the app loop reads it.
    void quit() { quitRequested_ = true; }
    // While paused, frames still run (UI, input, backends) but game time stands still: every
    // frame counts as zero seconds for physics, frame ticks and routines.
    void setPaused(bool paused) { paused_ = paused; }
    // The player's own pause (the pause panel), held apart from the one above so that an ad
    // ending does not lift it, nor resuming lift the ad's.
    void setPlayerPaused(bool paused) { playerPaused_ = paused; }
    bool playerPaused() const { return playerPaused_; }
    bool paused() const { return paused_ || playerPaused_; }
    bool quitRequested() const { return quitRequested_; }

    RoutineScheduler& routines() { return routines_; }

    // Goes up each time some object gets a new parent, so that a backend mirroring the tree
    // looks for moved objects only when there can be any.
    std::uint64_t hierarchyRevision() const { return hierarchyRevision_; }
    // Goes up each time some object gains a component that hears contact events of a kind it
    // did not hear before, so that the physics asks objects who listens only when that changed.
    std::uint64_t contactHooksRevision() const { return contactHooksRevision_; }
    // Goes up each time some object is asked to go, so that the physics, which drops the
    // events of a going collider, reads an object's mark again only when it may have changed.
    std::uint64_t destroyRevision() const { return destroyRevision_; }

  private:
    friend class SceneObject;
    friend class Component;
    friend struct ReleaseComponent;

    // Whether a ticker's hook runs this pass: a place still filled, by a started component
    // that is enabled on an active object. The same as asking the component, read in place
    // because the loops over thousands of figures ask it for each of them.
    static bool ticks(const Component* c);
    void registerComponent(Component& component);
    void registerCamera(Camera& camera);
    void createComponent(Component& component);
    void endBuild();
    void onActiveChanged(SceneObject& object, bool nowActive);
    void onTagChanged(SceneObject& object, const std::string& oldTag);
    void runStartups();
    void activatePendingScene();
    void swapScene(const std::string& name);
    void destroyNow(const std::vector<SceneObject*>& doomed);
    void prefetchForDestruction(const std::vector<SceneObject*>& ordered);
    void flushDestroyed();
    void compactComponents(std::vector<Component*>& dead);
    LifeToken makeLifeToken();

    Time time_;
    Random random_;
    Clock clock_;
    Log log_;
    DataFolder dataFolder_;
    Input input_;
    Device device_{log_};
    TextureLibrary textures_;
    Vec2 screenSize_{1280.0f, 720.0f};
    bool drawn_ = false;
    float physicsAccumulator_ = 0.0f;

    // The memory of objects, components and life tokens. Made first, it goes last, after
    // every object; a life token still watched by a handle keeps it until the handle goes.
    struct AbandonPool {
        void operator()(BlockPool* pool) const noexcept { BlockPool::abandon(pool); }
    };
    std::unique_ptr<BlockPool, AbandonPool> blocks_{new BlockPool};
    // Objects live in the pool and go back to it.
    struct ReleaseObject {
        void operator()(SceneObject* object) const noexcept;
    };
    using ObjectHandle = std::unique_ptr<SceneObject, ReleaseObject>;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // One address per interface names it in the answers of system<T>().
    template <class T> static constexpr char kSystemKey = 0;
    struct SystemLookup {
        const void* key;
        void* found;
    };
    mutable std::vector<SystemLookup> systemLookups_;
    // Where an object or a component stands in the lists below (the component's number says
    // which of its lists).
    struct ObjectSlot {
        std::uint32_t& operator()(const ObjectHandle& object) const;
    };
    template <int List> struct ComponentSlot {
        std::uint32_t& operator()(Component* component) const;
    };
    struct TagSlot {
        std::uint32_t& operator()(SceneObject* object) const;
    };
    // The objects given a tag, in the engine's order. Nearly every object is tagged as it is
    // made, after every object already there, so it joins at the end; `newest` is the highest
    // serial the list has held, which tells when it may.
    struct TagList {
        HoledList<SceneObject*, TagSlot> members;
        std::uint64_t newest = 0;
    };
    HoledList<ObjectHandle, ObjectSlot> objects_;
    std::unordered_map<std::string, TagList> tagIndex_;
    HoledList<Component*, ComponentSlot<0>> components_;
    std::vector<Camera*> cameras_;
    // The components whose class overrides each per-frame hook, in creation order.
    HoledList<Component*, ComponentSlot<1>> physicsTickers_;
    HoledList<Component*, ComponentSlot<2>> frameTickers_;
    HoledList<Component*, ComponentSlot<3>> guiPainters_;
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> pendingDestroy_;
    // Scratch for marking an object's tree as it is asked to go.
    std::vector<SceneObject*> markScratch_;
    // Lists every frame's start-ups and destruction fill and empty, kept with their memory.
    struct DestroyScratch {
        std::vector<SceneObject*> ordered;
        std::vector<Component*> dead;
        std::vector<SceneObject*> parents;
        std::vector<HoledList<SceneObject*, TagSlot>*> taggedLists;
    };
    DestroyScratch destroyScratch_;
    std::vector<SceneObject*> destroyBatch_;
    std::vector<Component*> startBatch_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t hierarchyRevision_ = 0;
    std::uint64_t contactHooksRevision_ = 0;
    std::uint64_t destroyRevision_ = 0;
    std::uint64_t nextComponentOrder_ = 1;
    int buildDepth_ = 0;

    TemplateRegistry templates_;
    SceneRegistry scenes_;
    std::string activeScene_;
    std::uint32_t sceneId_ = 0;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> pendingAsync_;
    RoutineScheduler routines_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool playerPaused_ = false;
};

} // namespace throng
