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
    return true;
}

void SlotRowLook::onFrame() {
    const bool show = shows(object());
    if (Image* background = object().get<Image>(); background && background->enabled() != show) {
        background->setEnabled(show);
    }
    for (SceneObject* child : object().children()) {
        if (Text* words = child->get<Text>(); words && words->enabled() != show) {
            words->setEnabled(show);
        }
    }
}

} // namespace throng
