#pragma once
#include "engine/core/HeldRepeat.hpp"
#include "engine/core/Math.hpp"

#include <string>

namespace throng {

class Input;

// A game controller as the game sees it: the left stick steers as a held pointer would, and
// the buttons are the keys a keyboard player presses. The window feeds it the controller's
// stick and buttons and calls update() once a frame; all it says goes through Input, so game
// code (and a replay) cannot tell a controller from a hand.
//
// On a screen with buttons to focus, the stick and the d-pad move the UI's focus as the arrow
// keys do (held, they repeat as a held key does: HeldRepeat), A presses the focused button
// ("Return") and B or Start back out ("Escape"). With
// none (a match under way) the stick holds the pointer a fixed way from the player's crowd on
// screen, in the stick's direction: the crowd walks that way at its own speed, however far
// past the dead zone the stick is pushed.
class ControllerInput {
  public:
    enum class Button { A, B, Start, Up, Down, Left, Right };

    // A stick at rest sits a little off centre: less than this share of full travel is no push.
    static constexpr float kDeadZone = 0.25f;
    // A push this far holds a way for the focus; the stick lets go of it back inside kRearm.
    static constexpr float kFlick = 0.6f;
    static constexpr float kRearm = 0.4f;
    // How far from the centre the held pointer sits, as a share of the screen's smaller side.
    static constexpr float kReach = 0.3f;

    // Where the stick holds the pointer: `anchor` is the player's crowd on screen, `right`
    // and `down` the screen offsets of a full push right and down (the window reads them off
    // the camera, so a push right walks the crowd right however the view is tilted).
    struct Aim {
        Vec2 anchor{0.0f};
        Vec2 right{0.0f};
        Vec2 down{0.0f};
    };
    // The screen's centre, and kReach of its smaller side each way: for a scene without a
    // player's crowd or a camera.
    static Aim centreOf(Vec2 screenSize);

    explicit ControllerInput(Input& input) : input_(input) {}

    // The left stick, each axis -1..1, y down.
    void setStick(Vec2 stick) { stick_ = stick; }
    void buttonDown(Button button);
    void buttonUp(Button button);
    // Once a frame, after the events, `seconds` of real time after the last. `navigating`: the
    // open screen has buttons to focus. `pointerFree`: no mouse or finger holds the pointer
    // (whichever holds it first steers).
    void update(const Aim& aim, bool navigating, bool pointerFree, float seconds);
    // The controller went away: a pointer the stick held is let go.
    void release();
    bool holding() const { return holding_; }

    // The key a button stands for.
    static std::string keyOf(Button button);

  private:
    // The way the stick holds for the focus ("" for none).
    std::string stickWay(bool justStarted);
    void steer(const Aim& aim);
    void say(const std::string& key);

    Input& input_;
    Vec2 stick_{0.0f};
    Vec2 held_{0.0f};
    bool holding_ = false;
    bool navigating_ = false;
    // Pushed when the screen opened: no way until the stick comes back.
    bool stickSpent_ = false;
    std::string stickWay_;
    std::string padWay_;
    HeldRepeat repeat_;
};

} // namespace throng
