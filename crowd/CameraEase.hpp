#pragma once

namespace throng {

// The player's camera lens and how far it stands from the crowd. A narrow lens keeps the
// figures at the screen's corners from stretching; the camera stands further back along the
// same line of sight, so that at the start it frames as much of the arena as a 60 degree lens
// did nearer in. The steps back as the crowd grows are the same lengths as before.
inline constexpr float kPlayerCameraFieldOfView = 40.0f; // vertical, degrees
inline constexpr float kPlayerCameraReach = 1.5865f;     // tan(30 degrees) / tan(20 degrees)

// How far back along its view axis the camera should stand (`target`) and how far it stands
// (`shown`). The crowd's growth and loss move the target in small steps; the camera follows
// with a critically damped spring, so it sets off and settles gently and never overshoots.
class CameraEase {
  public:
    // The camera comes no nearer than where it was placed: a long losing fight would otherwise
    // push it through the crowd and under the floor. Nor does it back off past `farthest`.
    static constexpr float kNearest = 0.0f;
    static constexpr float kFarthest = 90.0f;
    // Roughly the time the camera takes to cover most of a step.
    static constexpr float kSmoothTime = 0.45f;

    // Moves the target back (positive) or closer (negative), within the limits.
    void pull(float distance);
    // Advances the camera by `dt` seconds; returns how far it moved back this frame.
    float step(float dt);

    float target() const { return target_; }
    float shown() const { return shown_; }

  private:
    float target_ = 0.0f;
    float shown_ = 0.0f;
    float speed_ = 0.0f;
};

} // namespace throng
