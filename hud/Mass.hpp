#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Texture.hpp"

namespace throng {

class PlayerList;
class SceneObject;

// The badge on every crowd root: what the leaderboard ranks it by, the icon its slot shows,
// the place it was last shown at, and the medal it wears while it leads.
class Mass : public Component {
  public:
    // Kept equal to the crowd's head count by the crowd's own controller.
    int mass = 0;
    // 0-based place, written only while the crowd occupies a slot.
    int topplace = 0;
    Ref<SceneObject> medal;
    Texture icon;

    void onStart() override;
    void onFrame() override;

  private:
    Ref<PlayerList> TopManager;
};

} // namespace throng
