#include "engine/core/Input.hpp"

namespace throng {

void Input::pointerDown(Vec2 position) {
    position_ = position;
    if (!held_) {
        held_ = true;
        pressedThisFrame_ = true;
        capturedByUi_ = false;
        if (hooks_.down && hooks_.down(position)) {
            capturedByUi_ = true;
        }
    } else {
        pointerMove(position);
    }
}

void Input::pointerMove(Vec2 position) {
    position_ = position;
    if (hooks_.move) {
        hooks_.move(position);
    }
}

void Input::pointerHover(Vec2 position) {
    if (!held_) {
        pointerMove(position);
    }
}

void Input::pointerUp() {
    if (held_) {
        held_ = false;
        releasedThisFrame_ = true;
        if (hooks_.up) {
            hooks_.up(position_);
        }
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
