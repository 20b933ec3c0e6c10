#include "engine/platform/PlatformWindow.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/BrowserRenderer.hpp"
#include "engine/platform/GlApi.hpp"
#include "engine/platform/PlatformWindowFit.hpp"
#include "engine/platform/PngWriter.hpp"
#include "engine/platform/ResidentLibraries.hpp"
#include "engine/platform/SceneRenderer.hpp"
#include "engine/platform/SdlAudio.hpp"
#include "engine/platform/TextureCache.hpp"
#include "engine/platform/UiBackend.hpp"
#include "engine/platform/WindowIcon.hpp"
#include "engine/platform/WindowInput.hpp"
#include "engine/render/RendererDetail.hpp"
#include "engine/render/SceneCollector.hpp"
#include "engine/scene/DrawDetail.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#ifndef THRONG_FONT_FILE
// A fallback only: a build that defines its own font path keeps it.
#define THRONG_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace throng {

namespace {
void* glProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// SDL_WasInit gives the set of subsystems still running. SDL_Quit would stop them all, so it has
// to wait until none is left, audio started elsewhere included.
void quitSdlWhenUnused() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

// Nothing in SDL says "there is no display" directly: no video driver would start, or the
// one it found could not connect.
std::string noDisplay(const char* detail) {
    return std::string("no display to open a window on (") + detail +
           "); run with --headless, or under xvfb-run";
}
} // namespace

PlatformWindow::PlatformWindow(Engine& engine) : engine_(engine) {}

std::unique_ptr<PlatformWindow> PlatformWindow::open(Engine& engine, const WindowSettings& settings,
                                                     std::string& error) {
    std::unique_ptr<PlatformWindow> window(new PlatformWindow(engine));
    // Returning here destroys the window object, and its destructor closes whatever start had
    // opened; the reason is already in error.
    if (!window->start(settings, error)) {
        return nullptr;
    }
    return window;
}

bool PlatformWindow::start(const WindowSettings& settings, std::string& error) {
    std::string driver;
    DrawDetail* detail = engine_.system<DrawDetail>();
    if (!detail) {
        detail = &engine_.addSystem(std::make_unique<DrawDetail>());
    }
#if defined(__EMSCRIPTEN__)
    // A page's canvas cannot be opened again with other smoothing: ask what draws it first.
    const browser::RendererNames page = browser::rendererNames();
    detail->picked = detailForRenderer(page.renderer, page.vendor);
    WindowSettings chosen = settings;
    if (detail->level() != DetailLevel::Full) {
        chosen.multisample = 0;
    }
    if (!startVideo(driver, error) || !openGlWindow(chosen, driver, error) || !loadGl(error)) {
        return false;
    }
    if (!page.renderer.empty()) {
        rendererName_ = page.renderer;
        rendererVendor_ = page.vendor;
    }
#else
    if (!startVideo(driver, error) || !openGlWindow(settings, driver, error) || !loadGl(error)) {
        return false;
    }
    detail->picked = detailForRenderer(rendererName_, rendererVendor_);
    if (settings.multisample > 0 && detail->level() != DetailLevel::Full) {
        // Samples are chosen with the window. A software rasteriser pays for each one on the
        // processor, and the renderer is only known once a context is there: the window again,
        // without them.
        closeGlWindow();
        WindowSettings plain = settings;
        plain.multisample = 0;
        if (!openGlWindow(plain, driver, error) || !loadGl(error)) {
            return false;
        }
    }
#endif
    detail_ = detail->level();
    SDL_ShowWindow(window_);
    if (!startDrawing(error) || !startUi(error)) {
        return false;
    }
    if (settings.audio && !engine_.system<SdlAudio>()) {
        engine_.addSystem(std::make_unique<SdlAudio>(engine_));
    }
    input_ = std::make_unique<WindowInput>(engine_, window_, shake_,
                                           [this] { setFullscreen(!fullscreen_); });
    syncScreenSize();
    engine_.setDrawn(true);
    engine_.log().write("window " + std::to_string(static_cast<int>(drawableSize().x)) + "x" +
                        std::to_string(static_cast<int>(drawableSize().y)) + " (" + driver +
                        ") on " + rendererName_ + ", vsync " + vsync_ + ", " + detailName(detail_) +
                        " detail");
    if (detail_ == DetailLevel::Light) {
        engine_.log().write("a software renderer: smooth edges off, lighter shadows and distant "
                            "figures (--full-detail draws everything)");
    }
    return true;
}

bool PlatformWindow::startVideo(std::string& driver, std::string& error) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool askedForDriver = asked && *asked;
    // A page always has its canvas.
    const bool browser = std::string_view(SDL_GetPlatform()) == "Emscripten";
    if (!browser && !askedForDriver && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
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
#if defined(__EMSCRIPTEN__)
    // WebGL 2, which is OpenGL ES 3.0: every call the renderer makes is there.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // Hidden until the renderer is known: a window opened again for it does not flash.
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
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

void PlatformWindow::closeGlWindow() {
    gl_.reset();
    SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
}

bool PlatformWindow::loadGl(std::string& error) {
    gl_ = std::make_unique<GlApi>();
    const char* missing = nullptr;
    if (!gl_->load(glProc, &missing)) {
        error = std::string("the OpenGL driver lacks ") + (missing ? missing : "an entry point") +
                " (OpenGL 3.3 is needed)";
        return false;
    }
    keepLoadedLibrariesResident(); // the driver is loaded once the context exists
    const auto text = [this](GLenum which) {
        const auto* value = reinterpret_cast<const char*>(gl_->GetString(which));
        return std::string(value ? value : "");
    };
    rendererName_ = text(GL_RENDERER);
    rendererVendor_ = text(GL_VENDOR);
    return true;
}

bool PlatformWindow::startDrawing(std::string& error) {
#if defined(__EMSCRIPTEN__)
    // The page draws at the display's refresh, whose rate it does not tell (FramePacer holds 60).
    vsync_ = "the browser's";
#else
    // Adaptive vsync tears rather than stalls on a late frame; not every driver has it.
    if (SDL_GL_SetSwapInterval(-1) == 0) {
        vsync_ = "adaptive";
    } else if (SDL_GL_SetSwapInterval(1) == 0) {
        vsync_ = "on";
    } else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = "off";
    }
#endif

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
    // The backend belongs to the engine and may already be there, so it is made only when missing.
    // Its renderer is attached anew for this window's context either way.
    UiBackend* ui = engine_.system<UiBackend>();
    if (!ui) {
        ui = &engine_.addSystem(std::make_unique<UiBackend>(engine_, THRONG_FONT_FILE));
    }
    if (!ui->attachRenderer()) {
        error = "the UI renderer could not start on this OpenGL driver";
        return false;
    }
    // The lookup captures this window while the backend can outlive it, so the destructor has to
    // take the lookup away again.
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
    input_.reset();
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
    return drawableSizeOf(window_);
}

// In hertz; 0 stands for a rate that could not be read or that the display does not state.
double PlatformWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0.0;
    }
    return mode.refresh_rate > 0 ? static_cast<double>(mode.refresh_rate) : 0.0;
}

void PlatformWindow::syncScreenSize() {
    // While the engine's screen size is set from elsewhere, the window must not overwrite it; draw
    // fits the picture into the window instead.
    if (followsEngineScreen_) {
        return;
    }
    const Vec2 size = drawableSize();
    // A size of zero is not passed on, and the engine keeps the last usable one.
    if (size.x > 0.0f && size.y > 0.0f) {
        engine_.setScreenSize(size);
    }
}

void PlatformWindow::setFullscreen(bool fullscreen) {
    // The flag follows only a switch that worked, so that F11, which flips it, starts from the
    // window's real state.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    }
    syncScreenSize();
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
            } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // A browser's hidden tab: the page is out of sight, as a minimised window, and
                // it has lost the keys, whether or not the browser said so.
                minimised_ = true;
                focusLost_ = true;
                input_->focusLost();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                minimised_ = false;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusLost_ = true;
                input_->focusLost();
            }
            break;
        default:
            input_->handle(e);
            break;
        }
    }
    syncScreenSize();
    input_->afterEvents();
    return open;
}

bool PlatformWindow::waitWhileMinimised() {
#if defined(__EMSCRIPTEN__)
    // A page must not block: the browser calls again when the tab shows (or not at all before).
    return true;
#else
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
#endif
}

// Draws the scene and then the UI over it into the back buffer; nothing is seen until show swaps
// the buffers.
void PlatformWindow::draw() {
    syncScreenSize();
    const Vec2 window = drawableSize();
    const Vec2 screen = engine_.screenSize();
    // The engine's screen is the window's unless a replay holds it at the recorded size.
    const bool other =
        followsEngineScreen_ && screen != window && window.x >= 1.0f && window.y >= 1.0f;
    // Made at the first frame that needs it and then kept, so the log line is written once and not
    // every frame.
    if (other && !fitted_) {
        fitted_ = std::make_unique<FittedFrame>(*gl_);
        engine_.log().write("showing the " + std::to_string(static_cast<int>(screen.x)) + "x" +
                            std::to_string(static_cast<int>(screen.y)) +
                            " screen fitted into the window");
    }
    // When begin refuses, the frame is drawn straight at the window's size. The && also keeps
    // fitted_ from being used before it exists.
    const bool fitting = other && fitted_->begin(screen, window);
    const Vec2 size = fitting ? screen : window;
    collector_->collect(engine_, *list_);
    // The shake is applied to the collected list, so it has to come after collect has filled it.
    shake_.apply(*list_, engine_.time().time);
    renderer_->draw(*list_, static_cast<int>(size.x), static_cast<int>(size.y), stats_);
    // Set to zero first, so the total below is right when there is no UI backend.
    stats_.uiDrawCalls = 0;
    if (UiBackend* ui = engine_.system<UiBackend>()) {
        stats_.uiDrawCalls = ui->render();
    }
    stats_.drawCalls = stats_.sceneDrawCalls + stats_.uiDrawCalls;
    if (fitting) {
        // Comes after the UI, so that scene and UI are fitted into the window together.
        fitted_->present();
    }
}

// Returns the frame as RGBA bytes, top row first. Call it between draw and show: once the buffers
// are swapped, the back buffer's content is no longer defined.
std::vector<std::uint8_t> PlatformWindow::readPixels(int& width, int& height) {
    const Vec2 size = drawableSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    // Rows are packed without padding, matching the buffer of width * height * 4 bytes.
    gl_->PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_->ReadBuffer(GL_BACK);
    gl_->ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL's first row is the bottom one, so the rows are copied in reverse: with a height
        // of 3, row 0 comes from row 2 and row 2 from row 0.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    // The frame is opaque on screen whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < topDown.size(); i += 4) {
        topDown[i] = 255;
    }
    return topDown;
}

// Reads the back buffer through readPixels, so it too belongs after draw and before show.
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
