#pragma once
#include <string_view>

namespace throng {

// A backend the engine drives from its frame loop (physics, navigation, rendering, audio).
// Game code finds one through Engine::system<T>() and talks to the interface it implements.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Inside each physics tick, after the components' physics-tick hooks.
    virtual void physicsStep(float /*dt*/) {}
    // After the frame ticks, before routines resume.
    virtual void afterFrameTicks(float /*dt*/) {}
    // After a scene's objects were built and created, before onSceneLoaded.
    virtual void sceneLoaded(std::string_view /*sceneName*/) {}
    // Before the GUI pass and after it (immediate-mode drawing happens between).
    virtual void beginGui() {}
    virtual void endGui() {}
    // At the end of the frame, after destruction took effect.
    virtual void endOfFrame() {}
};

} // namespace throng
