#pragma once
#include <functional>

namespace throng {

class Log;

// The handset's services as the game sees them: vibration, internet reachability and the
// local date and time (the engine's Clock). A window backend may plug a rumble in.
class Device {
  public:
    explicit Device(Log& log) : log_(&log) {}

    // What the window plugged in (a controller's rumble, a shake of the view); otherwise a
    // log line.
    void vibrate();
    void setRumble(std::function<void()> rumble) { rumble_ = std::move(rumble); }

    bool internetReachable() const { return internetReachable_; }
    void setInternetReachable(bool reachable) { internetReachable_ = reachable; }

    int vibrations() const { return vibrations_; }

  private:
    Log* log_;
    std::function<void()> rumble_;
    bool internetReachable_ = true;
    int vibrations_ = 0;
};

} // namespace throng
