#include "hud/TargetIndicator.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/MeshRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace throng {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// The screen in whole pixels, as the marker's layout counts it.
struct ScreenPixels {
    int width;
    int height;
};

ScreenPixels pixelsOf(Vec2 screen) {
    return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

const Component* rendererOn(const SceneObject& object) {
    if (const Component* mesh = object.get<MeshRenderer>()) {
        return mesh;
    }
    return object.get<SpriteRenderer>();
}

} // namespace

Vec2 TargetIndicator::rangeFor(Vec2 screen) {
    // The divisions drop fractions before the halving: 1920 by 1080 gives (1920 - 320) / 2 = 800
    // and (1080 - 154) / 2 = 463.
    const auto [w, h] = pixelsOf(screen);
    return Vec2{static_cast<float>(w - w / 6) / 2.0f, static_cast<float>(h - h / 7) / 2.0f};
}

float TargetIndicator::scaleFor(float width) {
    // Whole-number division: 1499 gives 2, 1920 gives 3, and a width under 500 gives 0.
    return static_cast<float>(static_cast<int>(width) / 500);
}

void TargetIndicator::onCreate() {
    scaleRes = scaleFor(engine().screenSize().x);
}

void TargetIndicator::onStart() {
    cam = refTo(Camera::main(engine()));
    indRange = rangeFor(engine().screenSize());
    gooey.textColor = Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void TargetIndicator::onFrame() {
    const Component* renderer = rendererOn(object());
    const bool seen = renderer && isVisible(*renderer);
    // Written when it changes: a line a frame for every marker would bury the rest of the log.
    if (!logged_ || seen != visible_) {
        engine().log().write(object().name() + " visible: " + (seen ? "true" : "false"));
        logged_ = true;
    }
    // Stored after the test above, which needs the previous frame's value.
    visible_ = seen;
}

TargetIndicator::Aim TargetIndicator::aimAt(Vec2 centre, Vec2 range, Vec2 point, float depth) {
    // Behind the camera the projection comes out mirrored through the centre; turned back, it
    // gives the way to the target, which then lies beyond every edge.
    const bool behind = depth < 0.0f;
    const Vec2 way = behind ? centre - point : point - centre;
    const float across = std::abs(way.x);
    const float down = std::abs(way.y);
    Aim aim;
    // Within a pixel of the centre (an odd screen's middle is half a pixel off its whole
    // pixel) a target is straight ahead: no way to point but up.
    if (across * across + down * down < 1.0f) {
        aim.at = behind ? centre : point;
        return aim;
    }
    const bool inside = !behind && across <= range.x && down <= range.y;
    if (inside) {
        aim.at = point;
    } else {
        // How far along the way the margin box is met: at the nearer of its edges.
        constexpr float kNever = std::numeric_limits<float>::max();
        const float reach = std::min(across > 0.0f ? range.x / across : kNever,
                                     down > 0.0f ? range.y / down : kNever);
        aim.at = centre + way * reach;
    }
    // Screen y runs down: a way up the screen is no turn, to the right a quarter turn.
    aim.angle = std::atan2(way.x, -way.y) * kDegreesPerRadian;
    return aim;
}

bool TargetIndicator::placement(Placement& out) const {
    const Camera* camera = cam.get();
    if (!camera || !visible_) {
        return false;
    }
    const auto [w, h] = pixelsOf(engine().screenSize());
    const Vec2 centre{static_cast<float>(w / 2), static_cast<float>(h / 2)};
    const Vec3 projected = camera->worldToScreenPoint(transform().position());
    const Aim aim = aimAt(centre, indRange, Vec2{projected.x, projected.y}, projected.z);
    out.angle = aim.angle;
    const Vec2 half{0.5f * scaleRes * iconSize};
    out.box = Rect{aim.at - half, aim.at + half};
    return true;
}

void TargetIndicator::onGui() {
    GuiPainter* painter = engine().system<GuiPainter>();
    Placement at;
    // Over the results, the revive offer or the pause the markers only get in the way.
    if (!painter || painter->matchCovered() || !placement(at)) {
        return;
    }
    if (gooey.background.w > 0.0f) {
        painter->box(at.box, gooey.background, at.angle, at.box.center());
    }
    painter->image(at.box, icon, gooey.tint, at.angle, at.box.center());
}

} // namespace throng
