#pragma once
#include "engine/core/Math.hpp"

namespace throng {

struct RenderList;

// What the device's vibration looks like where there is no rumble to feel: the view trembles
// for a quarter of a second, a few wobbles that die away. Only the drawn view moves; the
// camera, and so the game, stay where they are.
class CameraShake {
  public:
    static constexpr double kSeconds = 0.25;

    void start(double now) { startedAt_ = now; }
    bool active(double now) const { return startedAt_ >= 0.0 && now - startedAt_ < kSeconds; }
    // The turn of the view at `now`, in radians about its own x (pitch) and y (yaw) axes;
    // zero before the first shake and once a shake is over.
    Vec2 angles(double now) const;
    // Turns the list's view by `angles(now)`.
    void apply(RenderList& list, double now) const;

  private:
    double startedAt_ = -1.0;
};

} // namespace throng
