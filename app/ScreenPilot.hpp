#pragma once
#include "engine/core/Ref.hpp"

#include <set>
#include <string>

namespace throng {

class Engine;
class SceneObject;

// Takes the bot through the screens between matches the way a hand does, one press at a time
// on the topmost control: the menu's play button, the revive offer's video, the results
// screen's bonus video and reward wheel, a spin when the coins allow it, and back to the menu.
// The rate-the-app dialog is put off, full-screen ads are waited out and a spinning wheel
// is left to stop.
class ScreenPilot {
  public:
    // One frame: presses, releases or waits. True when a press went down or came up.
    bool step(Engine& engine);
    // A new match: every once-a-match button may be pressed again.
    void newMatch() { used_.clear(); }
    // The play button went down since the last call.
    bool tookPlay() {
        const bool took = tookPlay_;
        tookPlay_ = false;
        return took;
    }

  private:
    SceneObject* nextButton(Engine& engine) const;

    std::set<std::string> used_;
    Ref<SceneObject> holding_;
    float settle_ = 0.0f;
    bool tookPlay_ = false;
};

} // namespace throng
