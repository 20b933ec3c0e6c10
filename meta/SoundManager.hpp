#pragma once
#include "engine/core/Component.hpp"
#include "engine/scene/Audio.hpp"

namespace throng {

class Engine;

// A sound of the screens (a press, the wheel, coins) heard at the main camera, while save line 4
// has sound effects on.
void playScreenSound(Engine& engine, const Sound& sound, float volume);

// Plays a soft press sound for controls that ask for it, while sound effects are on.
class SoundManager : public Component {
  public:
    Sound button_press;

    // Bound to controls: the sound once, at the main camera, when save line 4 is 1.
    void ButtonPress();
};

} // namespace throng
