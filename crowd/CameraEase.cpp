#include "crowd/CameraEase.hpp"

#include <algorithm>

namespace throng {

void CameraEase::pull(float distance) {
    target_ = std::clamp(target_ + distance, kNearest, kFarthest);
}

float CameraEase::step(float dt) {
    if (dt <= 0.0f) {
        return 0.0f;
    }
    // The closed form of a critically damped spring over one frame, with the exponential
    // replaced by its usual rational fit: stable at any frame length.
    const float omega = 2.0f / kSmoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float offset = shown_ - target_;
    const float pull = (speed_ + omega * offset) * dt;
    speed_ = (speed_ - omega * pull) * decay;
    float next = target_ + (offset + pull) * decay;
    // The fit can carry a large frame past the target; a camera never swings back.
    if ((offset > 0.0f && next < target_) || (offset < 0.0f && next > target_)) {
        next = target_;
        speed_ = 0.0f;
    }
    const float moved = next - shown_;
    shown_ = next;
    return moved;
}

} // namespace throng
