#pragma once
#include "engine/core/Component.hpp"

namespace throng {

// Sits on a leaderboard row. The leaderboard deactivates the slot of a place no crowd holds
// any more; the row's background and place number would stand on as an empty box, so while
// its slot is off the row draws nothing. Only the drawing changes.
class SlotRowLook : public Component {
  public:
    void onFrame() override;
    // Whether a row with this slot shows.
    static bool shows(const SceneObject& row);
};

} // namespace throng
