#pragma once
#include "app/FramePacer.hpp"
#include "app/GameRun.hpp"

#include <memory>

namespace throng {

class PlatformWindow;

// A run in a window: opens it (or says in one line why it cannot, kExitFailed), starts the
// game and runs frames at 60 a second (see FramePacer) until the player closes the window, --frames
// are done or the game quits. With --screenshot the frames advance by --frame-time, so the
// picture is the same on every machine, and the last one is saved as a PNG.
class WindowRun : public GameRun {
  public:
    explicit WindowRun(const RunOptions& options);
    ~WindowRun() override;
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    std::optional<int> begin() override;
    bool frame() override;
    int end() override;

  private:
    std::unique_ptr<PlatformWindow> window_;
    std::unique_ptr<FramePacer> pacer_;
    bool capture_ = false;
    bool pauseOnFocusLoss_ = false;
    long long frames_ = 0;
    long long done_ = 0;
    // Set when the run failed mid-way (a screenshot not written): the exit status.
    std::optional<int> failed_;
};

int runWindowed(const RunOptions& options);

} // namespace throng
