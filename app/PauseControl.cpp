#include "app/PauseControl.hpp"

#include "content/menu/MenuParts.hpp"
#include "content/ui/UiParts.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

namespace {

// The player's crowd while it lives: the main camera hangs under its root until its end.
GameController* livePlayer(Engine& engine) {
    Camera* view = Camera::main(engine);
    SceneObject* root = view ? view->object().parent() : nullptr;
    GameController* player = root ? root->get<GameController>() : nullptr;
    return player && !player->deadb ? player : nullptr;
}

// Closes a panel opened from the pause (its settings); false when none is open.
bool backOutWithin(SceneObject& root) {
    for (SceneObject* child : root.children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (BackOut* back = child->get<BackOut>(); back && back->onBack) {
            back->onBack();
            return true;
        }
        if (backOutWithin(*child)) {
            return true;
        }
    }
    return false;
}

constexpr float kButtonStep = 90.0f;

} // namespace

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
    const bool inMatch = livePlayer(e) != nullptr;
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
        // Left of the middle, where the player's crowd stands.
        const float height = inMatch ? 410.0f : 320.0f;
        SceneObject& card =
            box(e, "Card", shade, Vec2{0.5f}, Vec2{-330.0f, 0.0f}, Vec2{400.0f, height});
        cardFace(card);
        SceneObject& title =
            box(e, "Title", card, Vec2{0.5f, 0.0f}, Vec2{0.0f, 65.0f}, Vec2{360.0f, 80.0f});
        text(title, "Paused", 56.0f, kGold);
        const Vec2 size{300.0f, 72.0f};
        float y = 155.0f;
        button(e, card,
               {.name = "Resume",
                .anchor = Vec2{0.5f, 0.0f},
                .offset = Vec2{0.0f, y},
                .size = size,
                .caption = "Resume",
                .fontSize = 34.0f,
                .color = kGo,
                .onClick = [this] { close(); }});
        // The settings open over the paused match; closing them gives the pause back.
        y += kButtonStep;
        button(e, card,
               {.name = "PauseSettings",
                .anchor = Vec2{0.5f, 0.0f},
                .offset = Vec2{0.0f, y},
                .size = size,
                .caption = "Settings",
                .onClick = buildSettingsPanel(e, shade, card.ref())});
        if (inMatch) {
            y += kButtonStep;
            button(e, card,
                   {.name = "LeaveMatch",
                    .anchor = Vec2{0.5f, 0.0f},
                    .offset = Vec2{0.0f, y},
                    .size = size,
                    .caption = "Leave match",
                    .color = kQuiet,
                    .onClick = [this] { leaveMatch(); }});
        }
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

void PauseControl::leaveMatch() {
    GameController* player = livePlayer(engine());
    if (isOpen()) {
        close();
    }
    if (player) {
        player->LeaveMatch();
    }
}

void PauseControl::onFrame() {
    if (!engine().input().keyPressed("Escape")) {
        return;
    }
    // An open shop, settings or map panel backs out to the menu first; the pause comes after.
    if (isOpen()) {
        if (!backOutWithin(*panel_)) {
            close();
        }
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
