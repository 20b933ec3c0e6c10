#include "crowd/PlayerMark.hpp"

#include "crowd/GameController.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {
constexpr float kTwoPi = 6.2831853f;
// A slow, small bob, so the eye finds the arrow without it jumping about. Game time: a paused
// match holds it still.
constexpr float kBobPerSecond = 1.1f;
constexpr float kBobShare = 0.12f;
} // namespace

std::optional<Rect> PlayerMark::placement() const {
    const GameController* crowd = object().get<GameController>();
    const Camera* camera = Camera::main(engine());
    if (!camera || (crowd && crowd->deadb)) {
        return std::nullopt;
    }
    const Vec3 tip = transform().position() + Vec3{0.0f, height * transform().localScale().y, 0.0f};
    const Vec3 onScreen = camera->worldToScreenPoint(tip);
    if (onScreen.z <= 0.0f) {
        return std::nullopt;
    }
    const float side = std::max(size * uiScale(engine()), minPixels);
    const auto clock = static_cast<float>(engine().time().time);
    const float bob = side * kBobShare * (0.5f + 0.5f * std::sin(kTwoPi * kBobPerSecond * clock));
    const Vec2 bottom{onScreen.x, onScreen.y - bob};
    return Rect{bottom - Vec2{0.5f * side, side}, bottom + Vec2{0.5f * side, 0.0f}};
}

void PlayerMark::onGui() {
    GuiPainter* painter = engine().system<GuiPainter>();
    // Over the results, the revive offer or the pause panel it would only get in the way.
    if (!painter || painter->matchCovered()) {
        return;
    }
    if (const std::optional<Rect> box = placement()) {
        painter->image(*box, texture, color);
    }
}

} // namespace throng
