#include "app/ScreenPilot.hpp"

#include "engine/ads/AdsSdk.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiEvents.hpp"
#include "hud/FortuneWheelManager.hpp"
#include "meta/MenuManager.hpp"

#include <string_view>

namespace throng {

namespace {

struct Choice {
    const char* name;
    // Pressed at most once a match (the others move the player on and may come again).
    bool once;
};

// In order of preference: what a player after every reward would press first.
constexpr Choice kChoices[] = {
    // The rate-the-app dialog over the menu: not now.
    {"Later", false},     {"WatchButton", true},     {"BonusButton", true},  {"WheelButton", true},
    {"TurnButton", true}, {"ContinueButton", false}, {"LeaveButton", false}, {"PlayButton", false},
};

// Time for a screen to answer a press before the next one.
constexpr float kSettleSeconds = 0.5f;

// The menu is loading the level its play button asked for.
bool levelLoading(Engine& engine) {
    for (SceneObject* object : engine.allObjects()) {
        if (const auto* menu = object->get<MenuManager>(); menu && menu->loadingLevel() >= 0) {
            return true;
        }
    }
    return false;
}

bool wheelSpinning(Engine& engine) {
    for (SceneObject* object : engine.allObjects()) {
        if (const auto* wheel = object->get<FortuneWheelManager>();
            wheel && wheel->spinning() && object->activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

} // namespace

SceneObject* ScreenPilot::nextButton(Engine& engine) const {
    const UiEvents* ui = engine.system<UiEvents>();
    if (!ui) {
        return nullptr;
    }
    const bool loading = levelLoading(engine);
    for (const Choice& choice : kChoices) {
        if ((choice.once && used_.count(choice.name)) ||
            (loading && std::string_view(choice.name) == "PlayButton")) {
            continue;
        }
        for (SceneObject* object : engine.allObjects()) {
            if (object->name() != choice.name || !object->activeInHierarchy() ||
                object->destroyPending()) {
                continue;
            }
            const auto* button = object->get<Button>();
            const auto* rect = object->get<UiRect>();
            // Only what a hand could press: enabled, and not under another control.
            if (button && button->interactable && rect &&
                ui->controlAt(rect->screenRect().center()) == object) {
                return object;
            }
        }
    }
    return nullptr;
}

bool ScreenPilot::step(Engine& engine) {
    Input& input = engine.input();
    if (holding_) {
        // Released over the button: its click.
        input.pointerUp();
        holding_.reset();
        settle_ = kSettleSeconds;
        return true;
    }
    if (settle_ > 0.0f) {
        settle_ -= engine.time().unscaledDeltaTime;
        return false;
    }
    const AdsSdk* ads = engine.system<AdsSdk>();
    if ((ads && ads->fullScreenAdShowing()) || wheelSpinning(engine)) {
        return false;
    }
    SceneObject* button = nextButton(engine);
    if (!button) {
        return false;
    }
    for (const Choice& choice : kChoices) {
        if (button->name() == choice.name && choice.once) {
            used_.insert(choice.name);
        }
    }
    tookPlay_ = tookPlay_ || button->name() == "PlayButton";
    input.pointerDown(button->get<UiRect>()->screenRect().center());
    holding_ = refTo(button);
    return true;
}

} // namespace throng
