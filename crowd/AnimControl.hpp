#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class SceneObject;

// Makes a figure walk while its body moves and idle while it stands, telling its animator at
// most five times a second per state, and lets it pass through every solid body but other
// minions after the first bump.
class AnimControl : public Component {
  public:
    // The body whose motion decides: its navigation agent if it has one, else its rigid body.
    Ref<SceneObject> RigidbodyObject;
    // The figure whose animator plays the states; the first child when left unset.
    Ref<SceneObject> animating;
    bool isInWalkDelay = false;
    bool isInIdleDelay = false;

    void onStart() override;
    void onFrame() override;
    void onCollisionEnter(Collider& other) override;

    Routine WalkDelay();
    Routine IdleDelay();
    static constexpr NamedRoutine<AnimControl> kWalkDelay{"WalkDelay", &AnimControl::WalkDelay};
    static constexpr NamedRoutine<AnimControl> kIdleDelay{"IdleDelay", &AnimControl::IdleDelay};

  private:
    bool bodyMoving() const;
    void playState(const char* state);
};

} // namespace throng
