#pragma once
#include <string>

namespace throng {

// A way held on the keyboard, the d-pad or the stick, said again while it is held, as a held
// key types: once as it goes down, again after a first delay, then at a steady rate until it
// is let go. Holding "Down" walks the focus down a list; holding "Right" on a slider slides it.
// Real seconds, not game time: the feeder (the window) says the repeats through Input, so a
// recording takes them down as keys.
class HeldRepeat {
  public:
    static constexpr float kFirstDelay = 0.4f;
    static constexpr float kInterval = 0.1f;

    // The key held now ("" for none), `seconds` after the last call: true when it is to be
    // said now. A new key is said at once; a long gap says it once, never a burst.
    bool update(const std::string& held, float seconds);
    const std::string& held() const { return held_; }

  private:
    std::string held_;
    float untilNext_ = 0.0f;
};

} // namespace throng
