#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>

namespace throng {

// Turns its object, the arena's sun, to follow the time of day on the device: high at noon,
// low at midnight, swinging round once a day.
class RealTimeLight : public Component {
  public:
    void onStart() override;

    // The sun's Euler angles (pitch, yaw, roll) in degrees for a local date and time.
    static Vec3 anglesAt(std::int64_t localTicks);
    // How high the sun stands for that time: 0 at noon, near 1 at midnight.
    static float heightAt(std::int64_t localTicks);
};

} // namespace throng
