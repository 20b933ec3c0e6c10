#pragma once
#include "app/Options.hpp"

namespace throng {

// A run in a window: opens it (or says in one line why it cannot, kExitFailed), starts the
// game and runs frames at 60 a second (see FramePacer) until the player closes the window, --frames
// are done or the game quits. With --screenshot the frames advance by --frame-time, so the
// picture is the same on every machine, and the last one is saved as a PNG.
int runWindowed(const RunOptions& options);

} // namespace throng
