#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"

namespace throng {

class SceneObject;

// A food spot: keeps dropping small batches of food figures around itself for the whole
// match, roughly every `spawn_time` seconds, whatever food already stands in the arena.
class Spawner : public Component {
  public:
    // Mean wait between two batches, in seconds.
    int spawn_time = 10;
    Template human;
    // The container new figures go under ("LevelFood", where the AI crowds look for food).
    Ref<SceneObject> food;

    float cur = 0.0f;
    float rand_time = 0.0f;
    int hmns = 0;
    Vec3 tmp{0.0f};
    Vec3 ths{0.0f};
    Ref<SceneObject> cr_hmn;

    void onStart() override;
    void onFrame() override;
};

} // namespace throng
