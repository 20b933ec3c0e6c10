#include "engine/core/Input.hpp"

namespace throng {

void Input::pointerDown(Vec2 position) {
    position_ = position;
    if (!held_) {
        held_ = true;
        pressedThisFrame_ = true;
        capturedByUi_ = false;
    }
}

void Input::pointerUp() {
    if (held_) {
        held_ = false;
        releasedThisFrame_ = true;
    }
}

void Input::endFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
    if (!held_) {
        capturedByUi_ = false;
    }
    keysPressed_.clear();
}

} // namespace throng
