#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <array>

namespace throng {

class Collider;

// A pick-up standing on a bonus point: it spins and bobs, and the player's crowd that touches
// it gets one timed power (0 speed, 1 growth, 2 shrink, 3 invisibility). It frees its bonus
// point and goes, whoever touched it first; AI crowds and food pass through it.
class PowerUp : public Component {
  public:
    // The power this pick-up grants; a value above 3 grants nothing.
    int power = 0;
    // Seconds each power lasts, by power index, the same for every pick-up.
    static constexpr std::array<float, 4> pw_tm{5.0f, 5.0f, 10.0f, 3.0f};

    // Where the pick-up stood when it started; it bobs over this point.
    Vec3 ps{0.0f};

    void onStart() override;
    void onPhysicsTick() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace throng
