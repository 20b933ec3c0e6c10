#pragma once
#include "engine/core/System.hpp"

namespace throng {

// How finely the window draws the scene. Low detail is for slow machines: fewer blob shadows
// and particles, and coarser figures in the distance; the game itself plays the same. The
// settings switch and the command line are held apart, so that the switch set from the save
// file as the menu opens does not undo a start with the command-line option.
class DrawDetail : public EngineSystem {
  public:
    bool chosen = false; // the settings switch
    bool forced = false; // the command line
    bool low() const { return chosen || forced; }
};

} // namespace throng
