/*
 * Frame ticks raise a count that physics ticks close once a second, and the GUI pass draws the
 * last closed count.
 */
#include "dressing/FPSMeter.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Rounding.hpp"
#include "engine/ui/Ui.hpp"

#include <string>

namespace throng {

namespace {
constexpr float kFontSize = 24.0f;
} // namespace

void FPSMeter::onPhysicsTick() {
    ++c;
    // The window's length in ticks: a physics tick of 0.02 seconds gives 50.
    if (c == roundToInt(1.0 / static_cast<double>(engine().time().physicsTick))) {
        fps = u;
        c = 0;
        u = 0;
    }
}

void FPSMeter::onFrame() {
    ++u;
}

void FPSMeter::onGui() {
    if (GuiPainter* painter = engine().system<GuiPainter>()) {
        painter->label(Rect{Vec2{0.0f}, Vec2{200.0f, 50.0f}}, "FPS: " + std::to_string(fps),
                       Color{1.0f}, kFontSize);
    }
}

} // namespace throng
