#pragma once
#include "engine/core/Math.hpp"

#include <cstddef>
#include <optional>

namespace throng {

class Camera;
class Engine;
class GameController;

// A newcomer at the controls. It knows only what the screen shows: the food and the crowds in
// the camera's view. It goes for the nearest food or crowd it beats, keeps its heading when
// nothing is in view, never runs away, and looks again only every kReaimEvery seconds of match
// time, holding the pointer where it put it in between.
class NoviceBot {
  public:
    static constexpr float kReaimEvery = 0.3f;

    // Where the pointer is held this frame (screen pixels); none while there is no camera yet.
    std::optional<Vec2> press(Engine& engine, const GameController& player);
    // A new crowd (a new match or a revive): no heading yet, and a look at once.
    void newLife();

    // What the crowd standing at `here` with `mass` and `count` minions would go for: the
    // nearest food figure, or crowd it beats on both mass and head count, of those the camera
    // shows on a screen of `screen` pixels. None when none is in view.
    static std::optional<Vec3> nearestInView(Engine& engine, const Camera& camera, Vec2 screen,
                                             Vec3 here, int mass, std::size_t count);

  private:
    float untilAim_ = 0.0f;
    std::optional<Vec2> held_;
};

} // namespace throng
