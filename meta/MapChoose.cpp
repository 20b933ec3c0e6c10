/*
 * Shows one map group at a time, picked by curmap. The arrows step curmap and call MoveAction,
 * which folds it back into range, reads the win count afresh from the save file and refills the
 * picture, bar and texts. Widgets that are not set up are skipped one by one.
 */
#include "meta/MapChoose.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/Ui.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <array>

namespace throng {

namespace {
constexpr std::array<int, MapChoose::kGroupCount> kGroupWins{0, 15, 30};

template <class T> T* on(const Ref<SceneObject>& holder) {
    return holder ? holder->get<T>() : nullptr;
}
} // namespace

// A group outside the table takes its nearest end: -1 needs 0 wins, 7 needs 30.
int MapChoose::WinsFor(int group) {
    return kGroupWins[static_cast<std::size_t>(std::clamp(group, 0, kGroupCount - 1))];
}

void MapChoose::Wrap() {
    if (curmap >= kGroupCount) {
        curmap = 0;
    }
    if (curmap < 0) {
        curmap = kGroupCount - 1;
    }
}

void MapChoose::onStart() {
    MoveAction();
}

void MapChoose::onFrame() {
    // curmap is public, so a value set from elsewhere is folded back here, without a redraw.
    Wrap();
}

void MapChoose::MoveAction() {
    if (Animation* clip = on<Animation>(Map)) {
        clip->play();
    }
    // Must come before curmap is used: LeftArrow from group 0 arrives with -1, which becomes 2.
    Wrap();
    achwincount = WinsFor(curmap);
    const int wins = SaveLoadSystem::SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Wins);
    Image* picture = on<Image>(Map);
    if (picture && static_cast<std::size_t>(curmap) < Maps.size()) {
        picture->texture = Maps[static_cast<std::size_t>(curmap)];
    }
    if (Slider* bar = on<Slider>(AchBar)) {
        bar->maxValue = static_cast<float>(achwincount);
        bar->value = static_cast<float>(wins);
    }
    if (SceneObject* count = WinCount.get()) {
        if (SceneObject* holder = count->parent()) {
            // Group 0 needs no wins, so its counter is hidden together with its parent.
            holder->setActive(achwincount != 0);
        }
        if (Text* text = count->get<Text>()) {
            // Held between 0 and the goal: 20 wins toward 15 reads "15/15".
            text->text = std::to_string(std::min(std::max(wins, 0), achwincount)) + "/" +
                         std::to_string(achwincount);
        }
    }
    if (Text* wording = on<Text>(AchText)) {
        wording->text = "Get " + std::to_string(achwincount) + " wins";
    }
    if (picture) {
        picture->color =
            wins >= achwincount ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 1.0f};
    }
}

void MapChoose::LeftArrow() {
    --curmap;
    MoveAction();
}

void MapChoose::RightArrow() {
    ++curmap;
    MoveAction();
}

} // namespace throng
