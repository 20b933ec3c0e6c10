#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class Engine;
class SceneObject;

// The pause panel: a shade over the game with "Paused" and a button to play on. It opens when
// the window loses the focus or the player presses Escape, and closes on the button or
// Escape again. While it is open the player's pause holds game time still (the UI keeps
// running). Lives on an object kept across scene loads, so a load under it keeps the pause.
class PauseControl : public Component {
  public:
    static constexpr const char* kPanelName = "PausePanel";

    void open();
    void close();
    bool isOpen() const { return panel_.get() != nullptr; }

    void onFrame() override;
    void onDestroy() override;

  private:
    Ref<SceneObject> panel_;
};

// A pause control on its own object, kept across scene loads.
PauseControl& addPauseControl(Engine& engine);

} // namespace throng
