#pragma once
#include "engine/core/Math.hpp"

#include <functional>
#include <string>
#include <unordered_set>

namespace throng {

// The pointer and key state of this frame. The window backend feeds it from the mouse and
// touch; tests and autoplay feed it the same way, so game code cannot tell them apart.
// Screen coordinates are pixels from the top-left corner, y down.
class Input {
  public:
    // One feeding call, as a replay stores it and plays it back.
    struct Event {
        enum class Kind { PointerDown, PointerMove, PointerUp, PointerHover, Key };
        Kind kind = Kind::PointerMove;
        Vec2 position{0.0f};
        std::string key;
        bool operator==(const Event&) const = default;
    };

    // Primary pointer (left mouse button or first touch) held, and not held by a UI control.
    bool pointerHeld() const { return held_ && !capturedByUi_; }
    // Held at all, on the arena or on a control.
    bool pointerHeldAnywhere() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    // Went down during this frame.
    bool pointerPressed() const { return pressedThisFrame_; }
    bool pointerReleased() const { return releasedThisFrame_; }
    // The current press began on a UI control, so it does not count as an arena press.
    bool capturedByUi() const { return capturedByUi_; }

    // Feeding. A press goes down at `position`; moves while held drag it.
    void pointerDown(Vec2 position);
    void pointerMove(Vec2 position);
    void pointerUp();
    // The UI backend marks a press that landed on one of its controls.
    void captureByUi() { capturedByUi_ = true; }

    // The UI sees every press, move and release first, whoever feeds them (the window, a
    // test, the autoplay bot), so a press on a control never steers in the arena. `down`
    // returns true when the press landed on a control.
    struct PointerHooks {
        std::function<bool(Vec2)> down;
        std::function<void(Vec2)> move;
        std::function<void(Vec2)> up;
    };
    void setPointerHooks(PointerHooks hooks) { hooks_ = std::move(hooks); }
    void clearPointerHooks() { hooks_ = {}; }
    // Hears every key as it reaches the state, the same way (the UI moves its focus on the
    // arrows and presses the focused control on "Return").
    void setKeyHook(std::function<void(const std::string&)> hook) { keyHook_ = std::move(hook); }
    void clearKeyHook() { keyHook_ = {}; }
    // Where the pointer hovers (a mouse with no button down); the UI highlights from it.
    void pointerHover(Vec2 position);

    void keyDown(const std::string& key);

    // Feeds one event as the matching call above does, even while live feeds are muted.
    void apply(const Event& event);
    // Hears every event that reaches the state, in order (a replay's recorder).
    void setObserver(std::function<void(const Event&)> observer) {
        observer_ = std::move(observer);
    }
    // While muted, the calls above change nothing: a replay shown in the window is not
    // steered by the hand on the mouse. apply() still feeds.
    void muteLiveFeeds(bool muted) { muted_ = muted; }
    bool keyPressed(const std::string& key) const { return keysPressed_.count(key) != 0; }

    // Called by the engine when a frame ends: per-frame edges are cleared.
    void endFrame();

  private:
    bool held_ = false;
    bool capturedByUi_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    Vec2 position_{0.0f};
    std::unordered_set<std::string> keysPressed_;
    PointerHooks hooks_;
    std::function<void(const std::string&)> keyHook_;
    std::function<void(const Event&)> observer_;
    bool muted_ = false;

    void down(Vec2 position);
    void move(Vec2 position);
    void up();
};

} // namespace throng
