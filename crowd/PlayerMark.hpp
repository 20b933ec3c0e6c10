#pragma once
#include "engine/core/Component.hpp"
#include "engine/scene/Texture.hpp"
#include "engine/ui/Ui.hpp"

#include <optional>

namespace throng {

// The colour of the player's mark: a hot pink that no AI crowd can draw for its ring (theirs
// keep every channel at half or more), that no power paints and that the leader's crown is not.
inline constexpr Color kPlayerMarkColour{1.0f, 0.16f, 0.62f, 1.0f};

// An arrow over the player's leader, pointing down at it: the one thing on the screen that says
// "you are here". The GUI pass draws it over the scene, so walls, trees and roofs never hide
// it, and at one size on the screen however far the camera has backed away from a grown crowd.
// It is no part of the crowd's look that a power paints (PowerLook tints the scene's shapes),
// so it keeps its colour under every power, invisibility included.
class PlayerMark : public Component {
  public:
    // A white arrow with a dark edge; the fill takes `color`.
    Texture texture;
    Color color = kPlayerMarkColour;
    // Where the arrow's tip stands over the crowd root's origin, in the root's own units, so a
    // crowd grown or shrunk by a power keeps it just over the leader's head.
    float height = 3.3f;
    // The arrow's side on the 1280 x 720 reference screen, scaled with the UI but never drawn
    // smaller than `minPixels`.
    float size = 52.0f;
    float minPixels = 34.0f;

    void onGui() override;

    // The box the arrow is drawn in this frame, its tip at the middle of the bottom edge; none
    // when there is nothing to mark (no camera before the leader, a crowd that is dying).
    std::optional<Rect> placement() const;
};

} // namespace throng
