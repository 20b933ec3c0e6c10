/*
 * Copies the slot child's active flag to the row's drawing components each frame. The row object
 * itself is not deactivated here, so the check keeps running and the row can come back.
 */
#include "hud/SlotRowLook.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"

namespace throng {

bool SlotRowLook::shows(const SceneObject& row) {
    for (const SceneObject* child : row.children()) {
        if (child->compareTag("Slots")) {
            return child->activeSelf();
        }
    }
    // A row without a slot child is never blanked.
    return true;
}

void SlotRowLook::onFrame() {
    const bool show = shows(object());
    Image* background = object().get<Image>();
    if (background && background->enabled() != show) {
        background->setEnabled(show);
    }
    if (Text* place = number.get(); place && background) {
        const Color& back = background->color;
        // A white row at alpha 0.5 averages 1.0 and counts as pale; a black one averages 0.
        const bool pale = back.w > 0.25f && (back.x + back.y + back.z) / 3.0f > 0.5f;
        place->color = pale ? kOnPale : numberColor;
    }
    for (SceneObject* child : object().children()) {
        if (Text* words = child->get<Text>(); words && words->enabled() != show) {
            words->setEnabled(show);
        }
    }
}

} // namespace throng
