#include "app/PauseControl.hpp"

#include "content/ui/UiParts.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

PauseControl& addPauseControl(Engine& engine) {
    SceneObject& holder = engine.createObject("Pause");
    engine.keepAcrossLoads(holder);
    return holder.add<PauseControl>();
}

void PauseControl::open() {
    if (isOpen()) {
        return;
    }
    Engine& e = engine();
    e.build([&] {
        using namespace uiparts;
        SceneObject& shade = e.createObject(kPanelName);
        shade.add<UiRect>().stretch();
        shade.add<ScreenCover>();
        // A control that does nothing, so that presses on the shade do not reach the
        // buttons under it. Its states keep the family's shade as it is (they tint it).
        const Color clear{1.0f};
        addButton(shade, Texture{"ui/white"}, ButtonColors{clear, clear, clear});
        shade.get<Image>()->color = kShade;
        SceneObject& card = box(e, "Card", shade, Vec2{0.5f}, Vec2{0.0f}, Vec2{420.0f, 260.0f});
        cardFace(card);
        SceneObject& title =
            box(e, "Title", card, Vec2{0.5f, 0.0f}, Vec2{0.0f, 70.0f}, Vec2{360.0f, 80.0f});
        text(title, "Paused", 56.0f, kGold);
        button(e, "Resume", card, Vec2{0.5f, 1.0f}, Vec2{0.0f, -70.0f}, Vec2{260.0f, 76.0f},
               "Resume", 34.0f, kGo, [this] { close(); });
        e.keepAcrossLoads(shade);
        panel_ = shade.ref();
    });
    e.setPlayerPaused(true);
}

void PauseControl::close() {
    engine().destroy(panel_.get());
    panel_ = {};
    engine().setPlayerPaused(false);
}

void PauseControl::onFrame() {
    if (!engine().input().keyPressed("Escape")) {
        return;
    }
    // An open shop, settings or map panel backs out to the menu first; the pause comes after.
    if (isOpen()) {
        close();
    } else if (!backOutOfPanel(engine())) {
        open();
    }
}

void PauseControl::onDestroy() {
    if (isOpen()) {
        close();
    }
}

} // namespace throng
