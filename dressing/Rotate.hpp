#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace throng {

// Spins its object about the vertical axis at 100 degrees a second, holding the pitch and roll
// it started with.
class Rotate : public Component {
  public:
    // The Euler angles (pitch, yaw, roll) in degrees that the spin keeps applying.
    Vec3 angle{0.0f};

    static constexpr float kDegreesPerSecond = 100.0f;

    void onStart() override;
    void onFrame() override;
};

} // namespace throng
