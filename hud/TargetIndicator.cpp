/*
 * Each frame the component notes whether its object's renderer is visible, and the GUI pass turns
 * that flag into a rotated marker box. The scale and reach are taken from the screen once, at
 * creation and start, while the centre is read again for each draw.
 */
#include "hud/TargetIndicator.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/MeshRenderer.hpp"

#include <cmath>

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

bool TargetIndicator::placement(Placement& out) const {
    const Camera* camera = cam.get();
    if (!camera || !visible_) {
        return false;
    }
    const auto [w, h] = pixelsOf(engine().screenSize());
    const Vec3 target = transform().position();
    // Only x and y of this unit vector are used, so the offset from the centre cannot exceed
    // indRange.
    const Vec3 d = unit(target - camera->transform().position());
    const Vec2 p{d.x * indRange.x + static_cast<float>(w / 2),
                 -(d.y * indRange.y) + static_cast<float>(h / 2)};
    const Vec3 onScreen = camera->screenToWorldPoint(Vec3{p.x, p.y, target.z});
    const Vec3 e = unit(target - onScreen);
    // With x as the first argument the angle is measured from straight up: (0, 1) gives 0 degrees
    // and (1, 0) gives 90.
    out.angle = std::atan2(e.x, e.y) * kDegreesPerRadian;
    const float side = scaleRes * iconSize;
    out.box = Rect{p, p + Vec2{side}};
    return true;
}

void TargetIndicator::onGui() {
    GuiPainter* painter = engine().system<GuiPainter>();
    Placement at;
    // Over the results, the revive offer or the pause the markers only get in the way.
    if (!painter || painter->matchCovered() || !placement(at)) {
        return;
    }
    // A background with zero alpha, the default, is not painted.
    if (gooey.background.w > 0.0f) {
        painter->box(at.box, gooey.background, at.angle, at.box.min);
    }
    painter->image(at.box, icon, gooey.tint, at.angle, at.box.min);
}

} // namespace throng
