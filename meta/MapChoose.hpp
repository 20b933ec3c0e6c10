#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Texture.hpp"

#include <vector>

namespace throng {

class SceneObject;

// The menu's map panel: the three map groups, the wins each needs and the player's progress
// toward it. It only shows; the play button draws the level by wins alone.
class MapChoose : public Component {
  public:
    static constexpr int kGroupCount = 3;

    Ref<SceneObject> Map;
    Ref<SceneObject> AchText;
    Ref<SceneObject> AchBar;
    Ref<SceneObject> WinCount;
    std::vector<Texture> Maps;
    int curmap = 0;
    int achwincount = 0;

    // Wins that group `group` (0..2) needs.
    static int WinsFor(int group);

    void MoveAction();
    void LeftArrow();
    void RightArrow();

    void onStart() override;
    void onFrame() override;

  private:
    void Wrap();
};

} // namespace throng
