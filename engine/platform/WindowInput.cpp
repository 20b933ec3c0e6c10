/*
 * Turns SDL events into calls on the engine's Input, so that mouse, finger, keys and controller
 * drive the same game and UI. handle() sorts events as they arrive; afterEvents() has to follow
 * each pass, because held arrows, eased drags and the stick advance only by the time it measures.
 * mouseHolds_, fingerHolds_ and pad_.holding() are checked against each other, so a mouse or
 * finger press is ignored while another source holds the pointer. The device's vibration callback
 * changes with the controller: rumble if the open one has it, the view's shake otherwise.
 */
#include "engine/platform/WindowInput.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/CameraShake.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiEvents.hpp"

#include <algorithm>
#include <utility>

namespace throng {

namespace {
bool isArrow(SDL_Keycode key) {
    return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
}

// What the controller's buttons stand for; the others do nothing.
constexpr std::pair<SDL_GameControllerButton, ControllerInput::Button> kControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, ControllerInput::Button::A},
    {SDL_CONTROLLER_BUTTON_B, ControllerInput::Button::B},
    {SDL_CONTROLLER_BUTTON_START, ControllerInput::Button::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerInput::Button::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerInput::Button::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerInput::Button::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerInput::Button::Right},
};

} // namespace

Vec2 drawableSizeOf(SDL_Window* window) {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

WindowInput::WindowInput(Engine& engine, SDL_Window* window, CameraShake& shake,
                         std::function<void()> toggleFullscreen)
    : engine_(engine), window_(window), shake_(shake),
      toggleFullscreen_(std::move(toggleFullscreen)), pad_(engine.input()) {
    // The shake goes in first as the fallback; opening a controller that has rumble then replaces
    // it.
    shakeOnVibration();
    openFirstController();
}

WindowInput::~WindowInput() {
    closeController();
    // Has to come after closeController(), which installs a callback that captures `this`; left in
    // place, the device would call into a destroyed object.
    engine_.device().setRumble(nullptr);
}

void WindowInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(e);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (!controller_) {
            // For an added device `which` is a device index, as openController() expects; for a
            // removed one it is an instance id, hence the different comparison below.
            openController(e.cdevice.which);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
            closeController();
            openFirstController(); // another one still plugged in takes over
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handleController(e);
        break;
    default:
        handlePointer(e);
        break;
    }
}

void WindowInput::focusLost() {
    heldArrow_.clear(); // its key-up goes to another window
    if (mouseHolds_) {
        // A press that leaves with the focus would otherwise steer forever.
        mouseHolds_ = false;
        // Easing stops before the release, so feedEasedPointer() sends no more moves for a drag
        // that has ended.
        easing_ = false;
        engine_.input().pointerUp();
    }
}

void WindowInput::afterEvents() {
    const std::uint64_t now = SDL_GetTicks64();
    // Milliseconds to seconds: passes at 1000 and 1016 give 0.016. One measured step serves the
    // arrows, the eased drag and the stick alike.
    const float seconds = static_cast<float>(now - lastEventsAt_) / 1000.0f;
    lastEventsAt_ = now;
    if (arrowRepeat_.update(heldArrow_, seconds)) {
        engine_.input().keyDown(heldArrow_);
    }
    feedEasedPointer(seconds);
    feedController(seconds);
}

Vec2 WindowInput::toPixels(float x, float y) const {
    // Events come in window points; on a high-DPI screen the drawable has more pixels.
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 drawable = drawableSizeOf(window_);
    // With a window 800 points wide and a drawable of 1600 pixels, x = 100 becomes 200. A window
    // of zero size keeps a scale of 1 instead of dividing by zero.
    const float sx = ww > 0 ? drawable.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? drawable.y / static_cast<float>(wh) : 1.0f;
    return {x * sx, y * sy};
}

void WindowInput::openFirstController() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        openController(i);
    }
}

void WindowInput::openController(int index) {
    // `index` counts SDL's joysticks from 0 and is not an instance id. Without the controller
    // subsystem, or for a joystick SDL has no controller mapping for, nothing is opened and
    // controller_ stays null.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(index)) {
        return;
    }
    controller_ = SDL_GameControllerOpen(index);
    if (!controller_) {
        return;
    }
    engine_.log().write(
        std::string("game controller: ") +
        (SDL_GameControllerName(controller_) ? SDL_GameControllerName(controller_) : "unnamed"));
    if (SDL_GameControllerHasRumble(controller_)) {
        engine_.device().setRumble([this] {
            if (controller_) {
                // Both motors at 0xC000 of 0xFFFF, about three quarters of full strength, for 250
                // ms: as long as CameraShake::kSeconds.
                SDL_GameControllerRumble(controller_, 0xC000, 0xC000, 250);
            }
        });
    }
}

void WindowInput::closeController() {
    // The rumble callback is replaced and the stick centred before the handle is closed, so
    // nothing of the old controller goes on acting. With no controller open this only resets, and
    // the call is harmless.
    shakeOnVibration();
    pad_.setStick(Vec2{0.0f});
    pad_.release();
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
}

void WindowInput::shakeOnVibration() {
    // The engine's time is read when the vibration happens, not when the callback is installed.
    engine_.device().setRumble([this] { shake_.start(engine_.time().time); });
}

void WindowInput::handlePointer(const SDL_Event& e) {
    Input& input = engine_.input();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse clicks; the finger events below count them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            fingerHolds_ || pad_.holding()) {
            return;
        }
        mouseHolds_ = true;
        pointerPressed(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        // Without mouseHolds_ the matching press was never passed on, or focusLost() has already
        // let it go, so its release is dropped too.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            !mouseHolds_) {
            return;
        }
        mouseHolds_ = false;
        pointerReleased(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHolds_) {
            return;
        }
        const Vec2 p = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (mouseHolds_) {
            pointerDragged(p);
        } else if (!pad_.holding()) {
            input.pointerHover(p);
        }
        break;
    }
    case SDL_FINGERDOWN:
        if (fingerHolds_ || mouseHolds_ || pad_.holding()) {
            return; // only the first finger steers
        }
        fingerHolds_ = true;
        finger_ = static_cast<long long>(e.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, so they scale by the drawable
        // directly and skip toPixels(): 0.5 across 1600 pixels is 800.
        pointerPressed(drawableSizeOf(window_) * Vec2{e.tfinger.x, e.tfinger.y});
        break;
    case SDL_FINGERMOTION:
        if (fingerHolds_ && static_cast<long long>(e.tfinger.fingerId) == finger_) {
            pointerDragged(drawableSizeOf(window_) * Vec2{e.tfinger.x, e.tfinger.y});
        }
        break;
    case SDL_FINGERUP:
        if (fingerHolds_ && static_cast<long long>(e.tfinger.fingerId) == finger_) {
            fingerHolds_ = false;
            pointerReleased(drawableSizeOf(window_) * Vec2{e.tfinger.x, e.tfinger.y});
        }
        break;
    default:
        break;
    }
}

void WindowInput::pointerPressed(Vec2 at) {
    Input& input = engine_.input();
    input.pointerDown(at);
    // Asked only after pointerDown(), since Input decides there whether the press holds the
    // pointer. If it does not, pointerDragged() passes moves on at once.
    easing_ = input.pointerHeld();
    smoother_.start(at);
}

void WindowInput::pointerDragged(Vec2 at) {
    if (easing_) {
        smoother_.aim(at); // fed once a frame, eased
    } else {
        engine_.input().pointerMove(at);
    }
}

void WindowInput::pointerReleased(Vec2 at) {
    easing_ = false;
    // The last move goes straight to where the hand let go, skipping what easing was still to
    // cover, and precedes pointerUp() so that the release happens at that spot.
    engine_.input().pointerMove(at);
    engine_.input().pointerUp();
}

void WindowInput::feedEasedPointer(float seconds) {
    if (!easing_) {
        return;
    }
    const Vec2 before = smoother_.position();
    const Vec2 at = smoother_.advance(seconds);
    // A smoother that has caught up with its aim sends no further moves while the hand rests.
    if (at != before) {
        engine_.input().pointerMove(at);
    }
}

void WindowInput::handleController(const SDL_Event& e) {
    if (!controller_) {
        return;
    }
    const SDL_JoystickID ours = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    if (e.type == SDL_CONTROLLERAXISMOTION && e.caxis.which == ours) {
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
            e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            const auto axis = [this](SDL_GameControllerAxis a) {
                // SDL's axes run from -32768 to 32767, so full left divides to just under -1 and
                // the clamp brings it back.
                return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller_, a)) /
                                      32767.0f,
                                  -1.0f, 1.0f);
            };
            // An event carries one axis, but both are read afresh so that the stick is set as a
            // whole direction.
            pad_.setStick({axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY)});
        }
    } else if ((e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) &&
               e.cbutton.which == ours) {
        for (const auto& [sdl, button] : kControllerButtons) {
            if (e.cbutton.button != sdl) {
                continue;
            }
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                pad_.buttonDown(button);
            } else {
                pad_.buttonUp(button);
            }
        }
    }
}

void WindowInput::handleKey(const SDL_Event& e) {
    // One press is one key: a held Escape or Return does not flicker the pause or press
    // again; held arrows repeat at the game's own pace.
    if (e.key.repeat) {
        return;
    }
    const std::string key = SDL_GetKeyName(e.key.keysym.sym);
    const bool down = e.type == SDL_KEYDOWN;
    if (isArrow(e.key.keysym.sym)) {
        arrowKey(key, down);
    } else if (down) {
        // F11 is also passed on to Input as a key like any other.
        if (e.key.keysym.sym == SDLK_F11) {
            toggleFullscreen_();
        }
        engine_.input().keyDown(key);
    }
}

void WindowInput::arrowKey(const std::string& key, bool down) {
    if (down) {
        heldArrow_ = key;
        // Zero seconds, as no time has passed since the press; the later repeats come from
        // afterEvents().
        if (arrowRepeat_.update(key, 0.0f)) {
            engine_.input().keyDown(key);
        }
    } else if (key == heldArrow_) {
        heldArrow_.clear();
    }
}

void WindowInput::feedController(float seconds) {
    if (!controller_) {
        return;
    }
    // A screen with buttons to focus takes the stick for the focus; without one it steers.
    const UiEvents* ui = engine_.system<UiEvents>();
    const bool navigating = ui && !ui->focusTargets().empty();
    // The third argument tells the pad whether the pointer is free, the counterpart of the
    // pad_.holding() checks in handlePointer().
    pad_.update(stickAim(), navigating, !mouseHolds_ && !fingerHolds_, seconds);
}

ControllerInput::Aim WindowInput::stickAim() const {
    const Vec2 screen = engine_.screenSize();
    const ControllerInput::Aim centre = ControllerInput::centreOf(screen);
    const Camera* camera = Camera::main(engine_);
    const SceneObject* player = engine_.findWithTag("Player");
    if (!camera || !player) {
        return centre;
    }
    // The ground's own right and forward as the camera sees them, from where the crowd stands.
    const Vec3 at = player->transform().position();
    const Vec3 forward = camera->transform().forward();
    const Vec3 right = camera->transform().right();
    const Vec3 ahead = Vec3{forward.x, 0.0f, forward.z};
    const Vec3 side = Vec3{right.x, 0.0f, right.z};
    if (glm::length(ahead) < 0.01f || glm::length(side) < 0.01f) {
        return centre; // looking straight down or along the ground: the screen's own axes
    }
    // Projects the player's position and the points one unit to its right and one unit nearer the
    // camera; the differences on screen become the aim's right and down.
    const Vec3 from = camera->worldToScreenPoint(at);
    const Vec3 toRight = camera->worldToScreenPoint(at + glm::normalize(side));
    const Vec3 toNear = camera->worldToScreenPoint(at - glm::normalize(ahead));
    const Rect onScreen{Vec2{0.0f}, screen};
    if (from.z <= 0.0f || toRight.z <= 0.0f || toNear.z <= 0.0f || !onScreen.contains(Vec2{from})) {
        return centre;
    }
    ControllerInput::Aim aim{Vec2{from}, Vec2{toRight} - Vec2{from}, Vec2{toNear} - Vec2{from}};
    // As far out as the centre's aim reaches, the camera's foreshortening kept.
    const float longest = std::max(glm::length(aim.right), glm::length(aim.down));
    // Under a pixel long, the axes give no usable direction, and the division below would blow
    // them up.
    if (longest < 1.0f) {
        return centre;
    }
    // Both axes take the same scale. With the centre's reach at 300 and projected lengths of 60
    // and 40, the scale is 5 and they become 300 and 200, still 3 to 2.
    const float scale = glm::length(centre.right) / longest;
    aim.right *= scale;
    aim.down *= scale;
    return aim;
}

} // namespace throng
