#pragma once
#include "engine/core/Component.hpp"

namespace throng {

// Counts the frames in each second of game time (measured in physics ticks) and shows the
// last count in the top-left corner.
class FPSMeter : public Component {
  public:
    // Physics ticks and frame ticks counted in the current window.
    int c = 0;
    int u = 0;
    // The frames counted in the last whole window; 0 until one has ended.
    int fps = 0;

    void onPhysicsTick() override;
    void onFrame() override;
    void onGui() override;
};

} // namespace throng
