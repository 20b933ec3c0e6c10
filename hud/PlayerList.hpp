#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Audio.hpp"

#include <vector>

namespace throng {

class SceneObject;

// The live leaderboard on "TopManager": every crowd root ranked by its badge's mass (index 0
// leads), and the HUD's slot column that shows the leading crowds once a second.
class PlayerList : public Component {
  public:
    // Crowd roots in ranking order. A dying crowd removes its own entry.
    std::vector<Ref<SceneObject>> Players;
    // The HUD slots ("Slots" tag), in ascending order of their names.
    std::vector<Ref<SceneObject>> Slots;
    // Played by the player's badge when the player's crowd takes the lead.
    Sound leading;

    // Collects the crowds and the slots afresh (after a revive).
    void RefreshNewList();
    // Draws the slot column from the current ranking.
    void UpdateSlots();

    void onStart() override;
    void onFrame() override;

  private:
    // The pictures of the shown crowds, kept to their icons between the column's redraws: a
    // crowd is dressed (and gets its icon) after the column first took it, and a frame with no
    // game time (a pause, a full-screen ad) redraws nothing.
    void showFaces();
    void collectPlayers();
    void collectSlots();
    Routine DelayUpdateSlots();
    static constexpr NamedRoutine<PlayerList> kDelayUpdateSlots{"DelayUpdateSlots",
                                                                &PlayerList::DelayUpdateSlots};
    // The crowd each slot shows, by slot, as the column last drew them.
    std::vector<Ref<SceneObject>> shown_;
};

} // namespace throng
