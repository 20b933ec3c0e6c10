#include "engine/platform/PlatformWindow.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/GlApi.hpp"
#include "engine/platform/PlatformWindowFit.hpp"
#include "engine/platform/PngWriter.hpp"
#include "engine/platform/ResidentLibraries.hpp"
#include "engine/platform/SceneRenderer.hpp"
#include "engine/platform/SdlAudio.hpp"
#include "engine/platform/TextureCache.hpp"
#include "engine/platform/UiBackend.hpp"
#include "engine/platform/WindowIcon.hpp"
#include "engine/render/SceneCollector.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiEvents.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <utility>

#ifndef THRONG_FONT_FILE
#define THRONG_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace throng {

namespace {
void* glProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

void quitSdlWhenUnused() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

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

// Nothing in SDL says "there is no display" directly: no video driver would start, or the
// one it found could not connect.
std::string noDisplay(const char* detail) {
    return std::string("no display to open a window on (") + detail +
           "); run with --headless, or under xvfb-run";
}
} // namespace

PlatformWindow::PlatformWindow(Engine& engine) : engine_(engine), pad_(engine.input()) {}

std::unique_ptr<PlatformWindow> PlatformWindow::open(Engine& engine, const WindowSettings& settings,
                                                     std::string& error) {
    std::unique_ptr<PlatformWindow> window(new PlatformWindow(engine));
    if (!window->start(settings, error)) {
        return nullptr;
    }
    return window;
}

bool PlatformWindow::start(const WindowSettings& settings, std::string& error) {
    std::string driver;
    if (!startVideo(driver, error) || !openGlWindow(settings, driver, error) ||
        !startDrawing(error) || !startUi(error)) {
        return false;
    }
    if (settings.audio && !engine_.system<SdlAudio>()) {
        engine_.addSystem(std::make_unique<SdlAudio>(engine_));
    }
    shakeOnVibration();
    openFirstController();
    syncScreenSize();
    engine_.setDrawn(true);
    engine_.log().write("window " + std::to_string(static_cast<int>(drawableSize().x)) + "x" +
                        std::to_string(static_cast<int>(drawableSize().y)) + " (" + driver +
                        ") on " + rendererName_ + ", vsync " + vsync_);
    return true;
}

bool PlatformWindow::startVideo(std::string& driver, std::string& error) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool askedForDriver = asked && *asked;
    if (!askedForDriver && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        // Said before SDL probes, so the player reads one line, not the drivers' complaints.
        error = noDisplay("DISPLAY and WAYLAND_DISPLAY are not set");
        return false;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        // A machine without controllers support still gets a window.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = noDisplay(SDL_GetError());
            quitSdlWhenUnused();
            return false;
        }
    }
    videoStarted_ = true;
    // SDL falls back to its offscreen driver when no display answers. That is what a
    // screenshot run asks for (SDL_VIDEODRIVER=offscreen), but a player who started the game
    // without a display needs to hear that there is none.
    driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(askedForDriver && driver == asked)) {
        error = noDisplay("no X11 or Wayland display answered");
        return false;
    }
    return true;
}

bool PlatformWindow::openGlWindow(const WindowSettings& settings, const std::string& driver,
                                  std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Smooth edges where the driver offers them; plain when it does not.
    for (int samples : {settings.multisample, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
        if (window_) {
            glContext_ = SDL_GL_CreateContext(window_);
            if (glContext_) {
                break;
            }
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!window_) {
        error = std::string("cannot open an OpenGL 3.3 window on ") +
                (driver.empty() ? "this display" : driver) + ": " + SDL_GetError();
        return false;
    }
    fullscreen_ = settings.fullscreen;
    setIcon();
    SDL_GL_MakeCurrent(window_, glContext_);
    return true;
}

void PlatformWindow::setIcon() {
    WindowIcon icon = windowIcon();
    if (icon.rgba.empty()) {
        return; // the system's own icon then
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        // SDL copies the pixels; the surface and our buffer can go.
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

bool PlatformWindow::startDrawing(std::string& error) {
    gl_ = std::make_unique<GlApi>();
    const char* missing = nullptr;
    if (!gl_->load(glProc, &missing)) {
        error = std::string("the OpenGL driver lacks ") + (missing ? missing : "an entry point") +
                " (OpenGL 3.3 is needed)";
        return false;
    }
    keepLoadedLibrariesResident(); // the driver is loaded once the context exists
    if (const auto* name = reinterpret_cast<const char*>(gl_->GetString(GL_RENDERER))) {
        rendererName_ = name;
    }
    // Adaptive vsync tears rather than stalls on a late frame; not every driver has it.
    if (SDL_GL_SetSwapInterval(-1) == 0) {
        vsync_ = "adaptive";
    } else if (SDL_GL_SetSwapInterval(1) == 0) {
        vsync_ = "on";
    } else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = "off";
    }

    textures_ = std::make_unique<TextureCache>(*gl_, engine_.textures());
    renderer_ = std::make_unique<SceneRenderer>(*gl_, *textures_);
    if (!renderer_->error().empty()) {
        error = renderer_->error();
        return false;
    }
    collector_ = std::make_unique<SceneCollector>();
    list_ = std::make_unique<RenderList>();
    return true;
}

bool PlatformWindow::startUi(std::string& error) {
    UiBackend* ui = engine_.system<UiBackend>();
    if (!ui) {
        ui = &engine_.addSystem(std::make_unique<UiBackend>(engine_, THRONG_FONT_FILE));
    }
    if (!ui->attachRenderer()) {
        error = "the UI renderer could not start on this OpenGL driver";
        return false;
    }
    ui->setTextureLookup([this](const std::string& name) {
        // ImGui names a texture by a pointer-sized id; ours are GL texture names.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(textures_->get(name)));
    });
    return true;
}

PlatformWindow::~PlatformWindow() {
    engine_.setDrawn(false);
    if (UiBackend* ui = engine_.system<UiBackend>()) {
        ui->setTextureLookup(nullptr);
        if (glContext_) {
            ui->detachRenderer();
        }
    }
    closeController();
    engine_.device().setRumble(nullptr);
    list_.reset();
    collector_.reset();
    fitted_.reset();
    renderer_.reset();
    textures_.reset();
    if (glContext_) {
        SDL_GL_DeleteContext(glContext_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        quitSdlWhenUnused();
    }
}

Vec2 PlatformWindow::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

double PlatformWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0.0;
    }
    return mode.refresh_rate > 0 ? static_cast<double>(mode.refresh_rate) : 0.0;
}

void PlatformWindow::syncScreenSize() {
    if (followsEngineScreen_) {
        return;
    }
    const Vec2 size = drawableSize();
    if (size.x > 0.0f && size.y > 0.0f) {
        engine_.setScreenSize(size);
    }
}

Vec2 PlatformWindow::toPixels(float x, float y) const {
    // Events come in window points; on a high-DPI screen the drawable has more pixels.
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 drawable = drawableSize();
    const float sx = ww > 0 ? drawable.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? drawable.y / static_cast<float>(wh) : 1.0f;
    return {x * sx, y * sy};
}

void PlatformWindow::openFirstController() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        openController(i);
    }
}

void PlatformWindow::openController(int index) {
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
                SDL_GameControllerRumble(controller_, 0xC000, 0xC000, 250);
            }
        });
    }
}

void PlatformWindow::closeController() {
    shakeOnVibration();
    pad_.setStick(Vec2{0.0f});
    pad_.release();
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
}

void PlatformWindow::shakeOnVibration() {
    engine_.device().setRumble([this] { shake_.start(engine_.time().time); });
}

void PlatformWindow::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    }
    syncScreenSize();
}

void PlatformWindow::handlePointer(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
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
        pointerPressed(drawableSize() * Vec2{e.tfinger.x, e.tfinger.y});
        break;
    case SDL_FINGERMOTION:
        if (fingerHolds_ && static_cast<long long>(e.tfinger.fingerId) == finger_) {
            pointerDragged(drawableSize() * Vec2{e.tfinger.x, e.tfinger.y});
        }
        break;
    case SDL_FINGERUP:
        if (fingerHolds_ && static_cast<long long>(e.tfinger.fingerId) == finger_) {
            fingerHolds_ = false;
            pointerReleased(drawableSize() * Vec2{e.tfinger.x, e.tfinger.y});
        }
        break;
    default:
        break;
    }
}

void PlatformWindow::pointerPressed(Vec2 at) {
    Input& input = engine_.input();
    input.pointerDown(at);
    easing_ = input.pointerHeld();
    smoother_.start(at);
}

void PlatformWindow::pointerDragged(Vec2 at) {
    if (easing_) {
        smoother_.aim(at); // fed once a frame, eased
    } else {
        engine_.input().pointerMove(at);
    }
}

void PlatformWindow::pointerReleased(Vec2 at) {
    easing_ = false;
    engine_.input().pointerMove(at);
    engine_.input().pointerUp();
}

void PlatformWindow::feedEasedPointer(float seconds) {
    if (!easing_) {
        return;
    }
    const Vec2 before = smoother_.position();
    const Vec2 at = smoother_.advance(seconds);
    if (at != before) {
        engine_.input().pointerMove(at);
    }
}

void PlatformWindow::handleController(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    if (!controller_) {
        return;
    }
    const SDL_JoystickID ours = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    if (e.type == SDL_CONTROLLERAXISMOTION && e.caxis.which == ours) {
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
            e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            const auto axis = [this](SDL_GameControllerAxis a) {
                return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller_, a)) /
                                      32767.0f,
                                  -1.0f, 1.0f);
            };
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

void PlatformWindow::handleKey(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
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
        if (e.key.keysym.sym == SDLK_F11) {
            setFullscreen(!fullscreen_);
        }
        engine_.input().keyDown(key);
    }
}

void PlatformWindow::arrowKey(const std::string& key, bool down) {
    if (down) {
        heldArrow_ = key;
        if (arrowRepeat_.update(key, 0.0f)) {
            engine_.input().keyDown(key);
        }
    } else if (key == heldArrow_) {
        heldArrow_.clear();
    }
}

void PlatformWindow::feedController(float seconds) {
    if (!controller_) {
        return;
    }
    // A screen with buttons to focus takes the stick for the focus; without one it steers.
    const UiEvents* ui = engine_.system<UiEvents>();
    const bool navigating = ui && !ui->focusTargets().empty();
    pad_.update(stickAim(), navigating, !mouseHolds_ && !fingerHolds_, seconds);
}

ControllerInput::Aim PlatformWindow::stickAim() const {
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
    if (longest < 1.0f) {
        return centre;
    }
    const float scale = glm::length(centre.right) / longest;
    aim.right *= scale;
    aim.down *= scale;
    return aim;
}

bool PlatformWindow::handleEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimised_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                minimised_ = false;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusLost_ = true;
                heldArrow_.clear(); // its key-up goes to another window
                if (mouseHolds_) {
                    // A press that leaves with the focus would otherwise steer forever.
                    mouseHolds_ = false;
                    easing_ = false;
                    engine_.input().pointerUp();
                }
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(&e);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (!controller_) {
                openController(e.cdevice.which);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) ==
                                   e.cdevice.which) {
                closeController();
                openFirstController(); // another one still plugged in takes over
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleController(&e);
            break;
        default:
            handlePointer(&e);
            break;
        }
    }
    syncScreenSize();
    const std::uint64_t now = SDL_GetTicks64();
    const float seconds = static_cast<float>(now - lastEventsAt_) / 1000.0f;
    lastEventsAt_ = now;
    if (arrowRepeat_.update(heldArrow_, seconds)) {
        engine_.input().keyDown(heldArrow_);
    }
    feedEasedPointer(seconds);
    feedController(seconds);
    return open;
}

bool PlatformWindow::waitWhileMinimised() {
    while (minimised_) {
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 250)) {
            continue;
        }
        if (e.type == SDL_QUIT) {
            return false;
        }
        SDL_PushEvent(&e); // let handleEvents see it in order
        if (!handleEvents()) {
            return false;
        }
    }
    return true;
}

void PlatformWindow::draw() {
    syncScreenSize();
    const Vec2 window = drawableSize();
    const Vec2 screen = engine_.screenSize();
    // The engine's screen is the window's unless a replay holds it at the recorded size.
    const bool other =
        followsEngineScreen_ && screen != window && window.x >= 1.0f && window.y >= 1.0f;
    if (other && !fitted_) {
        fitted_ = std::make_unique<FittedFrame>(*gl_);
        engine_.log().write("showing the " + std::to_string(static_cast<int>(screen.x)) + "x" +
                            std::to_string(static_cast<int>(screen.y)) +
                            " screen fitted into the window");
    }
    const bool fitting = other && fitted_->begin(screen, window);
    const Vec2 size = fitting ? screen : window;
    collector_->collect(engine_, *list_);
    shake_.apply(*list_, engine_.time().time);
    renderer_->draw(*list_, static_cast<int>(size.x), static_cast<int>(size.y), stats_);
    stats_.uiDrawCalls = 0;
    if (UiBackend* ui = engine_.system<UiBackend>()) {
        stats_.uiDrawCalls = ui->render();
    }
    stats_.drawCalls = stats_.sceneDrawCalls + stats_.uiDrawCalls;
    if (fitting) {
        fitted_->present();
    }
}

std::vector<std::uint8_t> PlatformWindow::readPixels(int& width, int& height) {
    const Vec2 size = drawableSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    gl_->PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_->ReadBuffer(GL_BACK);
    gl_->ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    // The frame is opaque on screen whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < topDown.size(); i += 4) {
        topDown[i] = 255;
    }
    return topDown;
}

bool PlatformWindow::saveScreenshot(const std::string& path, std::string& error) {
    int w = 0;
    int h = 0;
    const std::vector<std::uint8_t> pixels = readPixels(w, h);
    return writePng(path, w, h, pixels, error);
}

void PlatformWindow::show() {
    SDL_GL_SwapWindow(window_);
}

} // namespace throng
