#pragma once
#include "engine/core/ControllerInput.hpp"
#include "engine/core/HeldRepeat.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/PointerSmoother.hpp"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <string>

namespace throng {

class CameraShake;
class Engine;

// The size of the window's drawable in pixels (more than its points on a high-DPI screen).
Vec2 drawableSizeOf(SDL_Window* window);

// What the player does to the window, said to the engine's Input: the mouse, the first touch
// (a touch is never also counted as a mouse press), the keys (SDL's own repeats dropped, held
// arrows repeated at the game's pace) and a game controller (ControllerInput; plugged in and
// out at any time). A drag in the arena reaches Input eased (PointerSmoother); presses, and
// drags on the UI's controls, reach it as they come. The controller's rumble is the device's
// vibration; without one, the vibration shakes the drawn view.
//
// A private part of PlatformWindow: the window keeps the SDL window and its events' loop.
class WindowInput {
  public:
    // `toggleFullscreen` is what F11 does.
    WindowInput(Engine& engine, SDL_Window* window, CameraShake& shake,
                std::function<void()> toggleFullscreen);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // An event that is not the window's own: a key, a controller's, the pointer's.
    void handle(const SDL_Event& event);
    // The window lost the keyboard focus: keys and a press held there are let go.
    void focusLost();
    // After a pass over the waiting events: the held arrow's repeats, the eased drag and the
    // controller's stick, for the time since the last pass.
    void afterEvents();

  private:
    void handlePointer(const SDL_Event& e);
    void handleController(const SDL_Event& e);
    void handleKey(const SDL_Event& e);
    // A press went down where the hand is: an arena drag is eased from here on.
    void pointerPressed(Vec2 at);
    void pointerDragged(Vec2 at);
    void pointerReleased(Vec2 at);
    void feedEasedPointer(float seconds);
    void feedController(float seconds);
    // An arrow key goes down or up; SDL's own key repeats are dropped, a held arrow repeats
    // here (HeldRepeat) so that keys and the controller feel the same.
    void arrowKey(const std::string& key, bool down);
    // From the object tagged "Player" along the main camera's view of the ground; the
    // screen's centre without either.
    ControllerInput::Aim stickAim() const;
    void openController(int index);
    void openFirstController();
    void closeController();
    void shakeOnVibration();
    Vec2 toPixels(float windowX, float windowY) const;

    Engine& engine_;
    SDL_Window* window_;
    CameraShake& shake_;
    std::function<void()> toggleFullscreen_;
    SDL_GameController* controller_ = nullptr;
    ControllerInput pad_;
    PointerSmoother smoother_;
    bool easing_ = false;
    std::uint64_t lastEventsAt_ = 0;
    std::string heldArrow_;
    HeldRepeat arrowRepeat_;
    bool mouseHolds_ = false;
    bool fingerHolds_ = false;
    long long finger_ = 0;
};

} // namespace throng
