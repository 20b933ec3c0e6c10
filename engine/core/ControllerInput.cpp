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

void ControllerInput::buttonDown(Button button) {
    input_.keyDown(keyOf(button));
}

ControllerInput::Aim ControllerInput::centreOf(Vec2 screenSize) {
    const float reach = kReach * std::min(screenSize.x, screenSize.y);
    return {screenSize * 0.5f, Vec2{reach, 0.0f}, Vec2{0.0f, reach}};
}

void ControllerInput::update(const Aim& aim, bool navigating, bool pointerFree) {
    const bool justStarted = navigating && !navigating_;
    navigating_ = navigating;
    if (navigating) {
        release();
        navigate(justStarted);
    } else if (pointerFree || holding_) {
        steer(aim);
    }
}

void ControllerInput::navigate(bool justStarted) {
    const float push = std::hypot(stick_.x, stick_.y);
    if (justStarted) {
        // A stick still pushed from steering the crowd is no step yet.
        flicked_ = push > kRearm;
    }
    if (flicked_) {
        flicked_ = push >= kRearm;
        return;
    }
    if (push < kFlick) {
        return;
    }
    flicked_ = true;
    if (std::abs(stick_.x) > std::abs(stick_.y)) {
        input_.keyDown(stick_.x > 0.0f ? "Right" : "Left");
    } else {
        input_.keyDown(stick_.y > 0.0f ? "Down" : "Up");
    }
}

void ControllerInput::steer(const Aim& aim) {
    const float push = std::hypot(stick_.x, stick_.y);
    if (push < kDeadZone) {
        release();
        return;
    }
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
