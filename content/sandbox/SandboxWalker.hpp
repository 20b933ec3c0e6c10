#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace throng {

class Animator;

// Walks a sandbox figure about the floor: straight on, turning gently, and back toward the
// middle when it strays past `radius`. Standing figures play "Idle".
class SandboxWalker : public Component {
  public:
    float speed = 2.0f;
    float turnRate = 20.0f; // degrees per second, either way
    float radius = 30.0f;
    bool walking = true;

    void onStart() override;
    void onFrame() override;

  private:
    Ref<Animator> animator_;
};

} // namespace throng
