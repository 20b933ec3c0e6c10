/*
 * Shared helpers for engine tests: a component that writes its hook calls to a journal, so a test
 * can compare their order across components, and a standard frame time.
 */
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"

#include <string>
#include <vector>

namespace throng::testing {

// Records every hook call as "name:hook" in a shared journal.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onPhysicsTick() override { note("physics"); }
    void onGui() override { note("gui"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    // Held by reference and written to even in onDestroy, so the journal must outlive the engine
    // that owns the component.
    std::vector<std::string>& journal_;
    std::string name_;
};

inline constexpr float kFrame = 1.0f / 60.0f;

} // namespace throng::testing
