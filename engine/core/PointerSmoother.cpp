#include "engine/core/PointerSmoother.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

Vec2 PointerSmoother::advance(float seconds) {
    // A long stall (a dragged window, a breakpoint) must not leave the pointer behind.
    const float dt = std::clamp(seconds, 0.0f, 0.25f);
    const float share = 1.0f - std::exp(-dt / kSeconds);
    at_ += (target_ - at_) * share;
    // Within half a pixel it has arrived; no endless tail of tiny moves.
    if (std::hypot(target_.x - at_.x, target_.y - at_.y) < 0.5f) {
        at_ = target_;
    }
    return at_;
}

} // namespace throng
