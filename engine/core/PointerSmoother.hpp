#pragma once
#include "engine/core/Math.hpp"

namespace throng {

// Eases a dragged pointer towards the hand, so that a shaky mouse or a touch screen's jumps
// turn the crowd smoothly instead of in jerks. The window runs it on arena drags only (a drag
// on a slider follows the hand exactly) and feeds Input what it gives, so headless runs and
// replays, which feed Input themselves, are the same as before.
class PointerSmoother {
  public:
    // The time constant: after it, the eased pointer has come 63% of the way.
    static constexpr float kSeconds = 0.05f;

    // A new drag begins exactly where the press went down.
    void start(Vec2 at) { at_ = target_ = at; }
    void aim(Vec2 target) { target_ = target; }
    // Eases towards the target over `seconds` of real time and says where the pointer is now.
    Vec2 advance(float seconds);
    Vec2 position() const { return at_; }

  private:
    Vec2 at_{0.0f};
    Vec2 target_{0.0f};
};

} // namespace throng
