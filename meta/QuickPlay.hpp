#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Scenes.hpp"

#include <memory>
#include <string>

namespace throng {

// The menu's plain way into a match until the full menu arrives: the "PLAY" button, or Return
// or Space, loads the level in the background.
class QuickPlay : public Component {
  public:
    std::string scene = "Level1";

    void play();
    bool loading() const { return load_ != nullptr; }

    void onFrame() override;

  private:
    std::shared_ptr<SceneLoad> load_;
};

} // namespace throng
