#pragma once
#include <cstdint>

namespace throng {

// Game time as the components see it.
struct Time {
    // The length of the fixed physics tick.
    static constexpr float kPhysicsTick = 0.02f;
    // A frame never counts for more than this, so that a stall cannot spiral into a burst of
    // physics ticks.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    // Time since the previous frame tick, in seconds. During physics ticks it reads as the
    // physics tick length.
    float deltaTime = 0.0f;
    // The frame's own length, also while the game is paused (a full-screen ad counts down in
    // it while the game under it stands still).
    float unscaledDeltaTime = 0.0f;
    float physicsTick = kPhysicsTick;
    // Game time since the engine started.
    double time = 0.0;
    std::uint64_t frameCount = 0;
};

} // namespace throng
