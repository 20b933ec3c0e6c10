#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Texture.hpp"

namespace throng {

class Text;

// Sits on a leaderboard row. The leaderboard deactivates the slot of a place no crowd holds
// any more; the row's background and place number would stand on as an empty box, so while
// its slot is off the row draws nothing. The player's row is lit pale, so its place number
// turns dark there to stay readable. Only the drawing changes.
class SlotRowLook : public Component {
  public:
    // The row's place number and its colour on a dark row.
    Ref<Text> number;
    Color numberColor{1.0f};
    // The number's colour on a pale row.
    static constexpr Color kOnPale{0.08f, 0.1f, 0.18f, 1.0f};

    void onFrame() override;
    // Whether a row with this slot shows.
    static bool shows(const SceneObject& row);
};

} // namespace throng
