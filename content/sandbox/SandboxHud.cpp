/*
 * Measures the frame rate and advances a looping fill once per frame, then paints the result in
 * the GUI pass. The two halves share fps_: onFrame writes it and onGui only reads it. Painting
 * more than once in a frame would therefore not disturb the count.
 */
#include "content/sandbox/SandboxHud.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

namespace throng {

void SandboxHud::onFrame() {
    ++framesCounted_;
    sinceCount_ += engine().time().deltaTime;
    // The rate is a count of frames over at least a whole second, so the label shows 0 until the
    // first second has passed.
    if (sinceCount_ >= 1.0f) {
        fps_ = framesCounted_;
        framesCounted_ = 0;
        sinceCount_ = 0.0f;
    }
    if (Image* image = spinner.get()) {
        // Half the elapsed seconds, so an empty ring fills in two.
        image->fillAmount += engine().time().deltaTime / 2.0f;
        if (image->fillAmount > 1.0f) {
            image->fillAmount = 0.0f;
        }
    }
}

void SandboxHud::onGui() {
    GuiPainter* painter = engine().system<GuiPainter>();
    if (!painter) {
        return;
    }
    const std::string text =
        "FPS: " + std::to_string(fps_) + "   figures: " + std::to_string(figures);
    painter->box(Rect{{8.0f, 8.0f}, {330.0f, 44.0f}}, Color{0.0f, 0.0f, 0.0f, 0.55f});
    painter->label(Rect{{18.0f, 14.0f}, {330.0f, 44.0f}}, text, Color{1.0f}, 22.0f);
    // A target marker: a box turned toward a point that circles the screen.
    const Vec2 size = engine().screenSize();
    const Vec2 pivot{size.x * 0.5f, size.y - 90.0f};
    const float angle = static_cast<float>(engine().time().time) * 90.0f;
    painter->box(Rect{pivot - Vec2{22.0f}, pivot + Vec2{22.0f}}, Color{1.0f, 0.2f, 0.3f, 0.9f},
                 angle, pivot);
    painter->label(Rect{pivot - Vec2{14.0f, 12.0f}, pivot + Vec2{40.0f, 20.0f}}, "^", Color{1.0f},
                   24.0f, angle, pivot);
}

} // namespace throng
