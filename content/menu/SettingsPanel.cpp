/*
 * Builds the settings card from a table of switches, tying each toggle to a SettingsManager field
 * that refers to it and a method that reacts to its changes. The managers sit on a holder that
 * stays active, and only the card under it is shown or hidden, in exchange with the main panel.
 * Building the card returns the function that opens it, so the caller decides which button uses
 * it; the menu puts it on a button of its main panel.
 */
#include "content/menu/MenuParts.hpp"
#include "content/ui/UiParts.hpp"
#include "engine/core/Engine.hpp"
#include "meta/SettingsManager.hpp"
#include "meta/SoundManager.hpp"

#include <array>
#include <utility>

namespace throng {

using namespace uiparts;

namespace {

const Color kSettingsGrey = kQuiet;
const Color kCloseBlue = kQuiet;

// `field` names the member that receives the switch's object, and `changed` the method run when it
// flips. That method takes no argument, so the new state is not passed to it. A further row needs
// both in SettingsManager.
struct SwitchRow {
    const char* name;
    const char* caption;
    Ref<SceneObject> SettingsManager::*field;
    void (SettingsManager::*changed)();
};

constexpr std::array kRows{
    SwitchRow{"Sound", "SOUND", &SettingsManager::snd, &SettingsManager::SetSound},
    SwitchRow{"Music", "MUSIC", &SettingsManager::msc, &SettingsManager::SetMusic},
    SwitchRow{"Vibration", "VIBRATION", &SettingsManager::vbr, &SettingsManager::SetVibra},
    SwitchRow{"LowDetail", "LOW DETAIL", &SettingsManager::detail, &SettingsManager::SetLowDetail},
};

void showSettings(const Ref<SceneObject>& settingsPanel, const Ref<SceneObject>& mainPanel,
                  bool open) {
    if (SceneObject* s = settingsPanel.get()) {
        s->setActive(open);
    }
    if (SceneObject* m = mainPanel.get()) {
        m->setActive(!open);
    }
}

} // namespace

std::function<void()> buildSettingsPanel(Engine& e, SceneObject& canvas,
                                         const Ref<SceneObject>& mainPanel) {
    // The manager stays active with the panel hidden under it, so the switches are set (and the
    // settings written to the log) as the menu opens.
    SceneObject& holder = panel(e, "Settings", canvas);
    auto& settings = holder.add<SettingsManager>();
    auto& sounds = holder.add<SoundManager>();
    sounds.button_press = Sound{"buttonclick"};
    // Looked up by name, so the manager object must already be in the scene when this panel is
    // built.
    settings.GameManager = refTo(e.find("GameManager"));
    const Ref<SettingsManager> manager = &settings;
    const Ref<SoundManager> press = &sounds;

    SceneObject& card = box(e, "SettingsPanel", holder, Vec2{0.5f}, Vec2{0.0f, 10.0f}, {520, 515});
    // Opaque: the showcase figure stands right behind it.
    cardFace(card, Color{kPanel.x, kPanel.y, kPanel.z, 1.0f});
    SceneObject& title =
        box(e, "SettingsTitle", card, Vec2{0.5f, 0.0f}, Vec2{0.0f, 45.0f}, {480, 60});
    text(title, "SETTINGS", kHeadingSize, kGold);

    // Row centres fall at 125, 210, 295 and 380, so the last row ends at 415 and the close button
    // begins at 433 in the 515 tall card. A fifth row would land on that button, so the card must
    // grow with the table.
    float y = 125.0f;
    for (const SwitchRow& row : kRows) {
        SceneObject& line =
            box(e, std::string(row.name) + "Row", card, Vec2{0.5f, 0.0f}, Vec2{0.0f, y}, {440, 70});
        fill(line, kRowTint, 14.0f);
        SceneObject& label = box(e, "Label", line, Vec2{0.0f, 0.5f}, Vec2{150.0f, 0.0f}, {260, 50});
        text(label, row.caption, kBodySize, Color{1.0f}, TextAlign::Left);
        SceneObject& holderOfSwitch = box(e, std::string(row.name) + "Switch", line,
                                          Vec2{1.0f, 0.5f}, Vec2{-75.0f, 0.0f}, {100, 46});
        Toggle& toggle = holderOfSwitch.add<Toggle>();
        // Only a hand on the open panel sounds the press, not the switches set at start-up.
        toggle.onValueChanged = [manager, press, shown = card.ref(), changed = row.changed](bool) {
            // activeInHierarchy also counts hidden parents, so a card left open under a hidden
            // canvas makes no sound.
            if (SoundManager* s = press.get(); s && shown && shown->activeInHierarchy()) {
                s->ButtonPress();
            }
            // Runs whether or not the card is shown, so values set at start-up reach the manager
            // too.
            if (SettingsManager* m = manager.get()) {
                (m->*changed)();
            }
        };
        // For the first row this fills settings.snd.
        settings.*row.field = holderOfSwitch.ref();
        y += 85.0f;
    }

    const Ref<SceneObject> cardRef = card.ref();
    button(e, card,
           {.name = "CloseButton",
            .anchor = Vec2{0.5f, 1.0f},
            .offset = Vec2{0.0f, -50.0f},
            .size = {220, 64},
            .caption = "CLOSE",
            .color = kCloseBlue,
            .onClick = [cardRef, mainPanel] { showSettings(cardRef, mainPanel, false); }});
    card.add<BackOut>().onBack = [cardRef, mainPanel] { showSettings(cardRef, mainPanel, false); };
    card.setActive(false);
    // The captures are copies, so the opener still works after this function has returned.
    return [cardRef, mainPanel] { showSettings(cardRef, mainPanel, true); };
}

void buildSettings(Engine& e, SceneObject& canvas, const Ref<SceneObject>& mainPanel) {
    // The panel is built even when the main panel is gone; the opener is then dropped unused.
    std::function<void()> open = buildSettingsPanel(e, canvas, mainPanel);
    if (SceneObject* main = mainPanel.get()) {
        // Top right under the coins: the top-left corner is where the frame rate shows.
        button(e, *main,
               {.name = "SettingsButton",
                .anchor = Vec2{1.0f, 0.0f},
                .offset = Vec2{-120.0f, 118.0f},
                .size = {200, 56},
                .caption = "SETTINGS",
                .fontSize = 28.0f,
                .color = kSettingsGrey,
                .onClick = std::move(open)});
    }
}

} // namespace throng
