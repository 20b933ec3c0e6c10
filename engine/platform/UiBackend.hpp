#pragma once
#include "engine/core/System.hpp"
#include "engine/ui/Ui.hpp"

#include <memory>
#include <string>

struct ImGuiContext;
struct ImDrawList;

namespace throng {

class Engine;
class UiDrawer;
class UiFonts;

// The UI backend: its own Dear ImGui context, the font, the scene-object UI drawn each frame
// and the immediate-mode painter that onGui hooks reach with engine.system<GuiPainter>().
// The GUI pass opens an ImGui frame; at its end the scene's UI goes into the background list
// and the immediate-mode drawings stay in the foreground list over it. Drawing to the screen
// (attachRenderer, render) needs a current OpenGL context; the rest runs without one, so the
// layout is tested headless.
class UiBackend : public EngineSystem, public GuiPainter {
  public:
    // Looks up a texture's GPU handle by name for images; none draws untextured.
    using TextureLookup = std::function<void*(const std::string&)>;

    UiBackend(Engine& engine, const std::string& fontFile);
    ~UiBackend() override;
    UiBackend(const UiBackend&) = delete;
    UiBackend& operator=(const UiBackend&) = delete;

    void setTextureLookup(TextureLookup lookup);
    // Sets up ImGui's OpenGL 3 renderer in the current GL context; false when it cannot.
    // The window detaches it before its GL context goes.
    bool attachRenderer();
    void detachRenderer();
    // Draws the UI of the last GUI pass; returns its draw calls.
    std::size_t render();

    // EngineSystem
    void beginGui() override;
    void endGui() override;

    // GuiPainter: screen pixels, clockwise turns about `pivot`. Ignored outside the GUI pass.
    void box(const Rect& rect, Color color, float rotationDegrees, Vec2 pivot) override;
    void label(const Rect& rect, const std::string& text, Color color, float fontSize,
               float rotationDegrees, Vec2 pivot) override;
    void image(const Rect& rect, const Texture& texture, Color tint, float rotationDegrees,
               Vec2 pivot) override;
    void text(const Rect& rect, const std::string& words, const Text& style,
              float fontSize) override;
    // From the scene UI of the last GUI pass, so markers drawn during this one know.
    bool matchCovered() const override { return covered_; }

    // The lists of the current (or last) GUI pass, for tests.
    ImDrawList* sceneUiList() const;
    ImDrawList* immediateList() const;
    bool inGuiPass() const { return inPass_; }
    const UiFonts& fonts() const { return *fonts_; }

  private:
    void makeCurrent() const;

    Engine& engine_;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<UiDrawer> drawer_;
    TextureLookup textures_;
    bool rendererAttached_ = false;
    bool inPass_ = false;
    bool framed_ = false;
    bool covered_ = false;
    double lastTime_ = 0.0;
};

} // namespace throng
