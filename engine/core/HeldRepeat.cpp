#include "engine/core/HeldRepeat.hpp"

namespace throng {

bool HeldRepeat::update(const std::string& held, float seconds) {
    if (held != held_) {
        held_ = held;
        untilNext_ = kFirstDelay;
        return !held.empty();
    }
    if (held.empty()) {
        return false;
    }
    untilNext_ -= seconds;
    if (untilNext_ > 0.0f) {
        return false;
    }
    untilNext_ += kInterval;
    if (untilNext_ <= 0.0f) {
        untilNext_ = kInterval; // after a stall: one step, then the steady rate again
    }
    return true;
}

} // namespace throng
