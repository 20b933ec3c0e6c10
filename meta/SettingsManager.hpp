#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class SceneObject;

// The settings panel: four switches (sound effects, music, vibration, low detail) that live on
// save lines 4, 5, 6 and 13. The switches are set from the file at start-up and save each change at
// once; the music switch also turns the menu music up or down straight away.
class SettingsManager : public Component {
  public:
    bool sound = false;
    bool music = false;
    bool vibra = false;
    // Fewer shadows and particles, coarser distant figures (the engine's DrawDetail).
    bool lowDetail = false;
    // The switches: objects carrying a Toggle.
    Ref<SceneObject> snd;
    Ref<SceneObject> msc;
    Ref<SceneObject> vbr;
    Ref<SceneObject> detail;
    // Looked up again by name on every change, so a menu copy that has gone is never used.
    Ref<SceneObject> GameManager;

    // The music's volume while the switch is on.
    static constexpr float kMusicVolume = 0.1f;

    void onStart() override;
    // Bound to the switches' value-changed events.
    void SetSound();
    void SetMusic();
    void SetVibra();
    void SetLowDetail();

  private:
    // Tells the engine's DrawDetail, when it has one, what the switch says.
    void applyLowDetail();
    // Saves a switch's state on its line and gives the value read back.
    int saveSwitch(const Ref<SceneObject>& toggle, bool& state, int line);
};

} // namespace throng
