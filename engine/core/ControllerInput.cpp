/*
 * Turns stick and button state into key presses or a held pointer on Input. Button events store
 * the d-pad's way, and update() then chooses between two modes: focus navigation, which lets the
 * pointer go and repeats a way as a key, and steering, which holds the pointer at an offset from
 * the anchor. holding_ records whether this class has a pointer down, so each pointerDown is
 * matched by one pointerUp.
 */
#include "engine/core/ControllerInput.hpp"

#include "engine/core/Input.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

std::string ControllerInput::keyOf(Button button) {
    switch (button) {
    case Button::A:
        return "Return";
    case Button::B:
    case Button::Start:
        return "Escape";
    case Button::Up:
        return "Up";
    case Button::Down:
        return "Down";
    case Button::Left:
        return "Left";
    case Button::Right:
        return "Right";
    }
    return {};
}

namespace {
bool isWay(ControllerInput::Button button) {
    using B = ControllerInput::Button;
    return button == B::Up || button == B::Down || button == B::Left || button == B::Right;
}
} // namespace

void ControllerInput::say(const std::string& key) {
    input_.keyDown(key);
}

void ControllerInput::buttonDown(Button button) {
    if (!isWay(button)) {
        say(keyOf(button));
        return;
    }
    // Said at once, as a key is; update() repeats it while it stays down.
    padWay_ = keyOf(button);
    // No time is added here; only update() passes real seconds to the repeat.
    if (repeat_.update(padWay_, 0.0f)) {
        say(padWay_);
    }
}

void ControllerInput::buttonUp(Button button) {
    // Only the latest way counts: with Left then Up pressed, letting go of Left leaves Up held.
    if (isWay(button) && padWay_ == keyOf(button)) {
        padWay_.clear();
    }
}

ControllerInput::Aim ControllerInput::centreOf(Vec2 screenSize) {
    const float reach = kReach * std::min(screenSize.x, screenSize.y);
    return {screenSize * 0.5f, Vec2{reach, 0.0f}, Vec2{0.0f, reach}};
}

void ControllerInput::update(const Aim& aim, bool navigating, bool pointerFree, float seconds) {
    const bool justStarted = navigating && !navigating_;
    navigating_ = navigating;
    if (navigating) {
        release();
    } else if (pointerFree || holding_) {
        steer(aim);
    }
    const std::string stick = navigating ? stickWay(justStarted) : std::string();
    if (!navigating) {
        stickWay_.clear();
    }
    // The d-pad before the stick: a thumb on the pad means it.
    const std::string& way = padWay_.empty() ? stick : padWay_;
    if (repeat_.update(way, seconds)) {
        say(way);
    }
}

std::string ControllerInput::stickWay(bool justStarted) {
    const float push = std::hypot(stick_.x, stick_.y);
    if (justStarted) {
        // A stick still pushed from steering the crowd is no step yet.
        stickSpent_ = push > kRearm;
        stickWay_.clear();
    }
    // Between the two thresholds the last way stands, so a wavering stick does not flicker: 0.7 to
    // the right sets Right, 0.5 keeps it and 0.3 clears it.
    if (push < kRearm) {
        stickSpent_ = false;
        stickWay_.clear();
    } else if (push >= kFlick && !stickSpent_) {
        if (std::abs(stick_.x) > std::abs(stick_.y)) {
            stickWay_ = stick_.x > 0.0f ? "Right" : "Left";
        } else {
            stickWay_ = stick_.y > 0.0f ? "Down" : "Up";
        }
    }
    return stickWay_;
}

void ControllerInput::steer(const Aim& aim) {
    const float push = std::hypot(stick_.x, stick_.y);
    if (push < kDeadZone) {
        release();
        return;
    }
    // The dead zone check above rules out a zero push. A stick at (0.3, 0.4) has push 0.5 and way
    // (0.6, 0.8); with centreOf() on a 1000 by 500 screen the reach is 150 and the pointer sits at
    // (590, 370).
    const Vec2 way = stick_ / push;
    const Vec2 at = aim.anchor + aim.right * way.x + aim.down * way.y;
    if (!holding_) {
        holding_ = true;
        held_ = at;
        input_.pointerDown(at);
    } else if (at != held_) {
        held_ = at;
        input_.pointerMove(at);
    }
}

void ControllerInput::release() {
    if (holding_) {
        holding_ = false;
        input_.pointerUp();
    }
}

} // namespace throng
