#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

#include <optional>
#include <string>

namespace throng {

class GameController;

// The player's head count on the HUD, on a pill like the gank counter's and just under it, so
// how big the crowd has grown reads at a glance without the leaderboard's ranks. It sits on the
// gank counter's object and draws in the GUI pass in the look of that object's Text: the HUD
// gains no object (the HUD's objects are part of the match's digest), and it shows and hides
// with the in-game panel.
class MinionCount : public Component {
  public:
    Ref<GameController> crowd;
    std::string caption = "Minions: ";
    // Between the counter's rect and this one, in reference pixels.
    float gap = 6.0f;

    void onGui() override;

    // What is drawn this frame: the words, their box and their size in screen pixels; none
    // without a crowd, a counter's look or a rect to hang under.
    struct Line {
        std::string words;
        Rect box;
        float fontSize = 0.0f;
    };
    std::optional<Line> line() const;
};

} // namespace throng
