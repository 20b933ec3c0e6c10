#pragma once
#include <optional>

namespace throng {

class Game;

// A run cut into its frames, so that either a loop of our own (the desktop's) or the
// browser's main loop, which calls back once a display refresh and may never be blocked in,
// can drive it.
class RunLoop {
  public:
    virtual ~RunLoop() = default;
    // Opens and starts the run; an exit status (app/ExitStatus.hpp) when it ends before its
    // first frame.
    virtual std::optional<int> begin() = 0;
    // One turn of the loop; false once the run is over.
    virtual bool frame() = 0;
    // Closes the run after its last frame; the exit status.
    virtual int end() = 0;
    virtual Game& game() = 0;
};

// Drives `loop` from start to end on the calling thread; its exit status.
inline int runToEnd(RunLoop& loop) {
    if (const std::optional<int> early = loop.begin()) {
        return *early;
    }
    while (loop.frame()) {
    }
    return loop.end();
}

} // namespace throng
