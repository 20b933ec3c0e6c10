#pragma once
#include "engine/core/BlockPool.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectStore.hpp"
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
    [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // Whether a window draws the scene; the window says so while it is open. A headless run
    // draws nothing, and components that only change how the scene looks (the furniture's
    // fading) may then leave their work undone: nothing in the world reads it.
    [[nodiscard]] bool drawn() const { return drawn_; }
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
    template <class T> [[nodiscard]] T* system() const {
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
    [[nodiscard]] SceneObject* find(std::string_view name) const { return store_.find(name); }
    // Every active object with that tag, in the engine's order.
    [[nodiscard]] std::vector<SceneObject*> findAllWithTag(std::string_view tag) const {
        return store_.findAllWithTag(tag);
    }
    [[nodiscard]] SceneObject* findWithTag(std::string_view tag) const {
        return store_.findWithTag(tag);
    }
    // Every loaded object, active or not, in the engine's order.
    [[nodiscard]] std::vector<SceneObject*> allObjects() const { return store_.all(); }
    [[nodiscard]] std::size_t objectCount() const { return store_.objectCount(); }
    // Every camera not yet destroyed, enabled or not, in the engine's order (by object, then
    // by component): markers ask every frame whether a camera sees them, and a walk over
    // thousands of figures to find the one or two cameras was most of that frame.
    [[nodiscard]] const std::vector<Camera*>& cameras() const { return store_.cameras(); }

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
    [[nodiscard]] const std::string& activeSceneName() const { return activeScene_; }
    [[nodiscard]] std::uint32_t activeSceneId() const { return sceneId_; }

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
    [[nodiscard]] bool playerPaused() const { return playerPaused_; }
    [[nodiscard]] bool paused() const { return paused_ || playerPaused_; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    RoutineScheduler& routines() { return routines_; }

    // Goes up each time some object gets a new parent, so that a backend mirroring the tree
    // looks for moved objects only when there can be any.
    [[nodiscard]] std::uint64_t hierarchyRevision() const { return hierarchyRevision_; }
    // Goes up each time some object gains a component that hears contact events of a kind it
    // did not hear before, so that the physics asks objects who listens only when that changed.
    [[nodiscard]] std::uint64_t contactHooksRevision() const { return contactHooksRevision_; }
    // Goes up each time some object is asked to go, so that the physics, which drops the
    // events of a going collider, reads an object's mark again only when it may have changed.
    [[nodiscard]] std::uint64_t destroyRevision() const { return destroyRevision_; }

  private:
    friend class SceneObject;
    friend class Component;
    friend struct ReleaseComponent;
    friend struct ReleaseObject;

    // Whether a ticker's hook runs this pass: a place still filled, by a started component
    // that is enabled on an active object. The same as asking the component, read in place
    // because the loops over thousands of figures ask it for each of them.
    static bool ticks(const Component* c);
    void registerComponent(Component& component);
    void createComponent(Component& component);
    void endBuild();
    void onActiveChanged(SceneObject& object, bool nowActive);
    void runStartups();
    void activatePendingScene();
    void swapScene(const std::string& name);
    // Where a template's copy is put: at this world placement, or (none) at its own local one.
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    SceneObject* copyTemplate(const Template& what, SceneObject* parent, const Placement* at);
    // Destruction, phase by phase (destroyNow runs them in this order).
    void destroyNow(const std::vector<SceneObject*>& doomed);
    void collectDoomed(const std::vector<SceneObject*>& doomed, std::vector<SceneObject*>& ordered);
    void prefetchForDestruction(const std::vector<SceneObject*>& ordered);
    void runDestroyHooks(const std::vector<SceneObject*>& ordered, std::vector<Component*>& dead);
    void forgetComponents(const std::vector<Component*>& dead);
    void flushDestroyed();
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
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // One address per interface names it in the answers of system<T>().
    template <class T> static constexpr char kSystemKey = 0;
    struct SystemLookup {
        const void* key;
        void* found;
    };
    mutable std::vector<SystemLookup> systemLookups_;
    // Every object, tag, component, per-frame hook's components and camera, in creation order.
    ObjectStore store_;
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> pendingDestroy_;
    // Scratch for marking an object's tree as it is asked to go.
    std::vector<SceneObject*> markScratch_;
    // Lists every frame's start-ups and destruction fill and empty, kept with their memory.
    struct DestroyScratch {
        std::vector<SceneObject*> ordered;
        std::vector<Component*> dead;
    };
    DestroyScratch destroyScratch_;
    std::vector<SceneObject*> destroyBatch_;
    std::vector<Component*> startBatch_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t hierarchyRevision_ = 0;
    std::uint64_t contactHooksRevision_ = 0;
    std::uint64_t destroyRevision_ = 0;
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
