#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class Camera;

// Gives the scene's main camera the arena's sky: the colour seen past the ground's edge.
// Cameras come with the player's crowd, a revived crowd bringing a new one, so each new main
// camera is dressed as it appears.
class ArenaSky : public Component {
  public:
    Vec4 color{0.45f, 0.7f, 0.95f, 1.0f};

    void onFrame() override;

  private:
    Ref<Camera> dressed_;
};

} // namespace throng
