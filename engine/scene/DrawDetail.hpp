#pragma once
#include "engine/core/System.hpp"

namespace throng {

// How finely the window draws the scene, finest first. Light is what a software rasteriser
// gets (no smoothed edges, lighter shadows, coarser and fewer parts on distant and crowded
// figures); Low is the player's choice for a slow machine (fewer shadows and particles still).
// The game itself plays the same at every level.
enum class DetailLevel { Full, Light, Low };

// The window's detail, from what the renderer is and what the player asked for. The settings
// switch and the command line are held apart, so that the switch set from the save file as
// the menu opens does not undo a start with a command-line option; the command line wins.
class DrawDetail : public EngineSystem {
  public:
    bool chosen = false; // the settings switch: low
    bool forced = false; // --low-detail
    bool full = false;   // --full-detail: full whatever the renderer
    // What the renderer the window got suggests (engine/render/RendererDetail), set by the
    // window as it opens.
    DetailLevel picked = DetailLevel::Full;

    DetailLevel level() const {
        if (forced) {
            return DetailLevel::Low;
        }
        if (full) {
            return DetailLevel::Full;
        }
        return chosen ? DetailLevel::Low : picked;
    }
    bool low() const { return level() == DetailLevel::Low; }
};

} // namespace throng
