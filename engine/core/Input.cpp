/*
 * Turns pointer and key feeds into the state of one frame. The live calls drop their event while
 * muted and otherwise hand it to apply(), which tells the observer first and then changes the
 * state, calling the UI hooks on the way. Edges and keys gather until endFrame() clears them, so
 * that call belongs after the frame's last reader.
 */
#include "engine/core/Input.hpp"

namespace throng {

void Input::pointerDown(Vec2 position) {
    if (!muted_) {
        apply({Event::Kind::PointerDown, position, {}});
    }
}

void Input::pointerMove(Vec2 position) {
    if (!muted_) {
        apply({Event::Kind::PointerMove, position, {}});
    }
}

void Input::pointerHover(Vec2 position) {
    if (!muted_) {
        apply({Event::Kind::PointerHover, position, {}});
    }
}

void Input::pointerUp() {
    if (!muted_) {
        apply({Event::Kind::PointerUp, {}, {}});
    }
}

void Input::keyDown(const std::string& key) {
    if (!muted_) {
        apply({Event::Kind::Key, {}, key});
    }
}

void Input::apply(const Event& event) {
    if (observer_) {
        observer_(event);
    }
    switch (event.kind) {
    case Event::Kind::PointerDown:
        down(event.position);
        break;
    case Event::Kind::PointerMove:
        move(event.position);
        break;
    case Event::Kind::PointerHover:
        if (!held_) {
            move(event.position);
        }
        break;
    case Event::Kind::PointerUp:
        up();
        break;
    case Event::Kind::Key:
        keysPressed_.insert(event.key);
        if (keyHook_) {
            keyHook_(event.key);
        }
        break;
    }
}

void Input::down(Vec2 position) {
    position_ = position;
    if (!held_) {
        held_ = true;
        pressedThisFrame_ = true;
        // Each press decides afresh who owns it; without a hook it counts as an arena press.
        capturedByUi_ = false;
        if (hooks_.down && hooks_.down(position)) {
            capturedByUi_ = true;
        }
    } else {
        // A second press with no release between is a drag: no new pressed edge, and the capture
        // stands.
        move(position);
    }
}

void Input::move(Vec2 position) {
    position_ = position;
    if (hooks_.move) {
        hooks_.move(position);
    }
}

void Input::up() {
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
    // The capture outlasts the release until here, so whoever reads the release can still tell
    // whose press it was.
    if (!held_) {
        capturedByUi_ = false;
    }
    keysPressed_.clear();
}

} // namespace throng
