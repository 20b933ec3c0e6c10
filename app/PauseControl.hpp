#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class Engine;
class SceneObject;

// The pause panel: a shade over the game with "Paused", a button to play on, the settings and,
// during a match, one to leave it. It opens when the window loses the focus or the player
// presses Escape, and closes on Resume or Escape again (Escape first closes the settings
// opened from it). While it is open the player's pause holds game time still (the UI keeps
// running). Its card stands left of the middle, so the player's crowd stays in view. Lives on
// an object kept across scene loads, so a load under it keeps the pause.
class PauseControl : public Component {
  public:
    static constexpr const char* kPanelName = "PausePanel";

    void open();
    void close();
    bool isOpen() const { return panel_.get() != nullptr; }
    // Ends the match as a defeat, as the Leave match button does: the results screen with the
    // coins earned so far, never the revive offer; the pause closes with it.
    void leaveMatch();

    void onFrame() override;
    void onDestroy() override;

  private:
    Ref<SceneObject> panel_;
};

// A pause control on its own object, kept across scene loads.
PauseControl& addPauseControl(Engine& engine);

} // namespace throng
