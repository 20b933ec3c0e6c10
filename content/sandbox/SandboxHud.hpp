#pragma once
#include "engine/core/Component.hpp"

namespace throng {

class Image;

// The sandbox's immediate-mode drawing: a frame-rate label and a marker box that turns about
// its own centre, through the GUI pass's painter.
class SandboxHud : public Component {
  public:
    int figures = 0;
    // A radial fill that loops, like the game's loading circle.
    Ref<Image> spinner;

    void onFrame() override;
    void onGui() override;

  private:
    float sinceCount_ = 0.0f;
    int framesCounted_ = 0;
    int fps_ = 0;
};

} // namespace throng
