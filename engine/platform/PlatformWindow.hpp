#pragma once
#include "engine/core/Math.hpp"
#include "engine/platform/RenderStats.hpp"
#include "engine/render/CameraShake.hpp"
#include "engine/scene/DrawDetail.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;

namespace throng {

class Engine;
class FittedFrame;
struct GlApi;
struct RenderList;
class SceneCollector;
class SceneRenderer;
class TextureCache;
class UiBackend;
class WindowInput;

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool audio = true;
    // Samples per pixel for smooth edges (0: none); fewer when the driver offers fewer, none
    // below full detail (engine/scene/DrawDetail: a software renderer is drawn lighter).
    int multisample = 4;
    std::string title = "Throng";
};

// The desktop window: an SDL2 window with an OpenGL 3.3 core context, the 3D scene drawn
// from the engine's objects, the UI through Dear ImGui and sound through SDL audio. It keeps
// the engine's screen size equal to the drawable size (high-DPI aware) and toggles fullscreen
// on F11; what the player does with the mouse, touches, keys and a game controller reaches
// the engine's Input through WindowInput (engine/platform/WindowInput.hpp), which also plugs
// the controller's rumble into the Device (without one, the vibration shakes the drawn view).
//
// The window adds its UI and audio backends to the engine when it opens, and the DrawDetail
// when the engine has none; it tells the DrawDetail what its renderer can carry. The engine
// must outlive the window.
class PlatformWindow {
  public:
    // None, with a one-line reason in `error`, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<PlatformWindow> open(Engine& engine, const WindowSettings& settings,
                                                std::string& error);
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // Handles waiting window and input events; false once the player closed the window.
    bool handleEvents();
    bool minimised() const { return minimised_; }
    // While minimised the game is paused: sleeps on events until the window is back. False
    // when the window was closed meanwhile.
    bool waitWhileMinimised();
    // True once after the window lost the keyboard focus (the game pauses then).
    bool takeFocusLoss() { return std::exchange(focusLost_, false); }

    // Draws the frame the engine has just run into the back buffer.
    void draw();
    // Reads the drawn frame (before show) as RGBA rows top to bottom and writes a PNG.
    bool saveScreenshot(const std::string& path, std::string& error);
    std::vector<std::uint8_t> readPixels(int& width, int& height);
    // Puts the drawn frame on screen (waits for the display's refresh when vsync is on).
    void show();

    // From now on the engine's screen size is set by someone else (a replay runs its world at
    // the recorded size): the window no longer writes its own size there, and draws the frame
    // at the engine's size, fitted into the window when the two differ.
    void followEngineScreen() { followsEngineScreen_ = true; }

    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    Vec2 drawableSize() const;
    const RenderStats& stats() const { return stats_; }
    const std::string& rendererName() const { return rendererName_; }
    // "adaptive", "on" or "off": what the driver accepted.
    const std::string& vsync() const { return vsync_; }
    // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    double refreshRate() const;

  private:
    explicit PlatformWindow(Engine& engine);
    bool start(const WindowSettings& settings, std::string& error);
    // The steps of `start`, in order; each says in `error` why it failed. `driver` is SDL's
    // video driver, named in the messages and the log.
    bool startVideo(std::string& driver, std::string& error);
    bool openGlWindow(const WindowSettings& settings, const std::string& driver,
                      std::string& error);
    // The game's icon in the title bar and the task switcher (engine/platform/WindowIcon).
    void setIcon();
    // Loads the GL entry points of the context just made and reads the renderer's names.
    bool loadGl(std::string& error);
    void closeGlWindow();
    bool startDrawing(std::string& error);
    bool startUi(std::string& error);
    void syncScreenSize();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<GlApi> gl_;
    std::unique_ptr<FittedFrame> fitted_;
    bool followsEngineScreen_ = false;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<SceneCollector> collector_;
    std::unique_ptr<RenderList> list_;
    RenderStats stats_;
    CameraShake shake_;
    std::string rendererName_;
    std::string rendererVendor_;
    // The detail the window opened at (the engine's DrawDetail, with the renderer's pick).
    DetailLevel detail_ = DetailLevel::Full;
    std::string vsync_ = "off";
    bool videoStarted_ = false;
    bool minimised_ = false;
    bool focusLost_ = false;
    bool fullscreen_ = false;
    // The player's mouse, touches, keys and controller, said to the engine's Input.
    std::unique_ptr<WindowInput> input_;
};

} // namespace throng
