#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"

#include <vector>

namespace throng {

class SceneObject;

// On "MobSpawns": puts the level's crowds on their spawn points once, before the first frame
// tick. The second chance screen reads `spawns` to bring a revived crowd back.
class StartOfLevel : public Component {
  public:
    // Crowd templates, paired by index with `spawns`; surplus templates are ignored.
    std::vector<Template> players;
    // Spawn points: each gives a world position and rotation.
    std::vector<Ref<SceneObject>> spawns;

    void onStart() override;
};

} // namespace throng
