#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class NavAgent;
class Rigidbody;

// A food figure's stroll: legs of 100 steps, each toward a point up to five units away along
// x and z, pushed by its rigid body and steered by its navigation agent.
class FoodAI : public Component {
  public:
    float biasX = 0.0f;
    float biasZ = 0.0f;
    // The current leg's destination.
    Vec3 pos{0.0f};
    // Steps taken in the current leg; 100 starts a new leg.
    int d = 100;
    Ref<NavAgent> agent;
    Ref<Rigidbody> myRigidbody;
    // The facing direction of the current leg.
    Vec3 RandomPoint{0.0f};
    // Sets the countdown between steps: 1 gives one step a second, 2 and up a step every frame.
    int TimesPerSecond = 128;
    float CurrentTime = 0.0f;

    void onStart() override;
    void onFrame() override;

  private:
    void startLeg();
    // The facing toward RandomPoint, which stands for a whole leg while the figure turns
    // toward it on every step: worked out again only when the point's bits change.
    Quat facing();

    Vec3 facingOf_{0.0f};
    Quat facing_{1.0f, 0.0f, 0.0f, 0.0f};
    bool facingKnown_ = false;
};

} // namespace throng
