/*
 * Ranks the crowds by mass and paints the leaders into the HUD slots at two rates. onFrame
 * re-sorts Players each frame, while UpdateSlots copies the ranking into the slots about once a
 * second and records in shown_ which crowd each slot got. Between those redraws showFaces updates
 * only the pictures, working from shown_ so that a change of rank does not swap faces early.
 */
#include "hud/PlayerList.hpp"

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Ui.hpp"
#include "hud/Mass.hpp"

#include <algorithm>
#include <climits>

namespace throng {

namespace {

constexpr Color kPlayerRow{1.0f, 1.0f, 1.0f, 0.5f};
constexpr Color kOtherRow{0.0f, 0.0f, 0.0f, 0.5f};

// An entry whose crowd is gone, or that wears no badge, ranks below every live crowd.
int rankingMass(const Ref<SceneObject>& crowd) {
    const Mass* badge = crowd ? crowd->get<Mass>() : nullptr;
    // INT_MIN sorts below a living crowd with a mass of 0.
    return badge ? badge->mass : INT_MIN;
}

void paintBackground(SceneObject& slot, Color color) {
    if (SceneObject* row = slot.parent()) {
        if (Image* background = row->get<Image>()) {
            background->color = color;
        }
    }
}

} // namespace

void PlayerList::onStart() {
    // The lists must be filled before the routine starts, since UpdateSlots reads both.
    RefreshNewList();
    start(kDelayUpdateSlots);
}

void PlayerList::onFrame() {
    // Looks again every frame until at least one crowd is found.
    if (Players.empty()) {
        RefreshNewList();
    }
    // Stable, so that crowds of equal mass keep the order they already had.
    std::stable_sort(Players.begin(), Players.end(),
                     [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
                         return rankingMass(a) > rankingMass(b);
                     });
    showFaces();
}

void PlayerList::showFaces() {
    // Bounded by both lists, because Slots can be cleared or collected again from outside after
    // shown_ was sized.
    for (std::size_t i = 0; i < shown_.size() && i < Slots.size(); ++i) {
        SceneObject* slot = Slots[i].get();
        SceneObject* crowd = shown_[i].get();
        const Mass* badge = crowd ? crowd->get<Mass>() : nullptr;
        Image* picture = slot && badge ? slot->get<Image>() : nullptr;
        // A picture is touched only when its icon is valid and differs from the one drawn. Full
        // white also undoes the transparent colour UpdateSlots gives a crowd without an icon.
        if (picture && badge->icon.valid() && picture->texture != badge->icon) {
            picture->texture = badge->icon;
            picture->color = Color{1.0f};
        }
    }
}

void PlayerList::RefreshNewList() {
    collectPlayers();
    collectSlots();
}

void PlayerList::collectPlayers() {
    Players.clear();
    for (SceneObject* crowd : engine().findAllWithTag("GameController")) {
        Players.push_back(crowd->ref());
    }
}

void PlayerList::collectSlots() {
    std::vector<SceneObject*> found = engine().findAllWithTag("Slots");
    std::stable_sort(found.begin(), found.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->name() < b->name();
    });
    Slots.clear();
    for (SceneObject* slot : found) {
        Slots.push_back(slot->ref());
    }
}

void PlayerList::UpdateSlots() {
    // Starts from empty refs, so a slot that is missing or has no crowd leaves nothing for
    // showFaces to draw.
    shown_.assign(Slots.size(), Ref<SceneObject>{});
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        SceneObject* slot = Slots[i].get();
        if (!slot) {
            continue;
        }
        if (i >= Players.size()) {
            // Hidden for good: later collections only see active slots.
            paintBackground(*slot, kOtherRow);
            slot->setActive(false);
            continue;
        }
        SceneObject* crowd = Players[i].get();
        shown_[i] = Players[i];
        Mass* badge = crowd ? crowd->get<Mass>() : nullptr;
        if (Image* picture = slot->get<Image>(); picture && badge) {
            // A crowd not dressed yet has no face to show: the slot stays clear, never a blank
            // white square, until it has one.
            picture->texture = badge->icon;
            picture->color = badge->icon.valid() ? Color{1.0f} : Color{1.0f, 1.0f, 1.0f, 0.0f};
        }
        const bool players = crowd && crowd->get<GameController>() != nullptr;
        paintBackground(*slot, players ? kPlayerRow : kOtherRow);
        if (badge) {
            // Crowds ranked past the last slot are not reached here and keep the place they had:
            // with 5 slots, the sixth crowd's topplace is left alone.
            badge->topplace = static_cast<int>(i);
        }
    }
}

// Redraws, waits a second and starts itself again, which keeps the column refreshing for as long
// as the routine can run.
Routine PlayerList::DelayUpdateSlots() {
    UpdateSlots();
    co_await WaitSeconds{1.0f};
    start(kDelayUpdateSlots);
}

} // namespace throng
