/*
 * StartLoading empties the circle and raises the shade, then onFrame adds deltaTime / kSeconds to
 * the fill until it reaches 1 and lowers the shade again.
 */
#include "meta/LoadingCircle.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

namespace throng {

void LoadingCircle::StartLoading() {
    startLoading = true;
    if (Image* circle = Circle.get()) {
        circle->fillAmount = 0.0f;
    }
    if (SceneObject* shade = LoadingBG.get()) {
        shade->setActive(true);
    }
}

void LoadingCircle::onFrame() {
    if (!startLoading) {
        return;
    }
    Image* circle = Circle.get();
    if (circle) {
        circle->fillAmount += engine().time().deltaTime / kSeconds;
    }
    // With no circle to fill, the run ends on the next frame, so the shade does not stay up.
    if (!circle || circle->fillAmount >= 1.0f) {
        startLoading = false;
        if (SceneObject* shade = LoadingBG.get()) {
            shade->setActive(false);
        }
    }
}

} // namespace throng
