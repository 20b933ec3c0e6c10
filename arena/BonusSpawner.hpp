#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"

#include <vector>

namespace throng {

class SceneObject;

// A pick-up point: keeps at most one pick-up standing, and places the next one some seconds
// after the last was taken. A pick-up clears `CurBonus` itself when it is collected.
class BonusSpawner : public Component {
  public:
    // Mean wait, in seconds, between the removal of one pick-up and the next.
    int spawn_time = 10;
    std::vector<Template> BonusList;
    Ref<SceneObject> CurBonus;
    // Where pick-ups appear; the spawner's own object when none is set.
    Ref<SceneObject> spawn_point;

    float cur_time = 0.0f;
    float rand_time = 0.0f;

    void onStart() override;
    void onFrame() override;
};

} // namespace throng
