/*
 * Drives ImGui in a private context, one frame for each GUI pass. beginGui opens the frame, the
 * painter calls append to the foreground list while inPass_ is set, and endGui fills the
 * background list with the scene's UI and closes the frame. render() then hands the finished draw
 * data to OpenGL, and does nothing while no renderer is attached. Because ImGui works on one
 * global current context, methods that use it call makeCurrent first.
 */
#include "engine/platform/UiBackend.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/UiDrawer.hpp"
#include "engine/platform/UiFonts.hpp"
#include "engine/platform/UiShapes.hpp"

#include <algorithm>
#include <cfloat>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace throng {

namespace {
// The version line ImGui's shaders start with; the browser build's ImGui is built for
// OpenGL ES 3.0, which WebGL 2 is.
#if defined(__EMSCRIPTEN__)
constexpr const char* kGlslVersion = "#version 300 es";
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif
} // namespace

UiBackend::UiBackend(Engine& engine, const std::string& fontFile) : engine_(engine) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini beside the player's save
    io.LogFilename = nullptr;
    // Baked now, so frames work before (or without) a GPU renderer.
    fonts_ = std::make_unique<UiFonts>(io, fontFile, engine_.log(), uiScale(engine_));
    // Reads textures_ at call time, so a lookup set or replaced after construction takes effect.
    // Until one is set, pictures get a null texture id.
    drawer_ = std::make_unique<UiDrawer>(*fonts_, [this](const std::string& name) {
        return textures_ ? static_cast<ImTextureID>(textures_(name)) : ImTextureID{};
    });
    // Hands back the context that was current before, so building a backend does not switch
    // another ImGui user's context. With none before, this one stays current.
    ImGui::SetCurrentContext(previous ? previous : context_);
}

UiBackend::~UiBackend() {
    // The order matters: an open frame is ended first, and the OpenGL renderer is shut down while
    // the context still exists, since it keeps its state there.
    makeCurrent();
    if (framed_) {
        ImGui::EndFrame();
    }
    if (rendererAttached_) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(context_);
}

void UiBackend::makeCurrent() const {
    ImGui::SetCurrentContext(context_);
}

void UiBackend::setTextureLookup(TextureLookup lookup) {
    textures_ = std::move(lookup);
}

bool UiBackend::attachRenderer() {
    makeCurrent();
    // The device objects are made now instead of at the renderer's first frame, so the atlas must
    // already be baked, which the constructor sees to.
    rendererAttached_ =
        ImGui_ImplOpenGL3_Init(kGlslVersion) && ImGui_ImplOpenGL3_CreateDeviceObjects();
    return rendererAttached_;
}

void UiBackend::detachRenderer() {
    makeCurrent();
    if (rendererAttached_) {
        ImGui_ImplOpenGL3_Shutdown();
        rendererAttached_ = false;
    }
}

void UiBackend::beginGui() {
    makeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    const Vec2 size = engine_.screenSize();
    io.DisplaySize = ImVec2(std::max(1.0f, size.x), std::max(1.0f, size.y));
    const double now = engine_.time().time;
    // ImGui needs a positive time step. Two passes at the same engine time, or a clock that went
    // back, give 0.0001 s.
    io.DeltaTime = static_cast<float>(std::max(1e-4, now - lastTime_));
    lastTime_ = now;
    // A pass that was begun but not ended leaves its frame open. It is dropped here, since
    // NewFrame needs a closed frame and the atlas is locked during one.
    if (framed_) {
        ImGui::EndFrame();
    }
    // Between frames, the only time the atlas may change: the window was resized or moved to
    // a screen with more pixels, so the text is rasterised again at the size it is shown.
    if (const float scale = uiScale(engine_); fonts_->wantsBakeFor(scale)) {
        fonts_->bake(io, scale);
        // The bake only changes the pixels in memory, so the texture on the GPU has to be replaced
        // too.
        if (rendererAttached_) {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
    }
    if (rendererAttached_) {
        ImGui_ImplOpenGL3_NewFrame();
    }
    ImGui::NewFrame();
    framed_ = true;
    inPass_ = true;
}

void UiBackend::endGui() {
    makeCurrent();
    inPass_ = false;
    if (!framed_) {
        return;
    }
    covered_ = drawer_->draw(engine_, *ImGui::GetBackgroundDrawList());
    ImGui::Render();
    framed_ = false;
}

std::size_t UiBackend::render() {
    makeCurrent();
    ImDrawData* data = ImGui::GetDrawData();
    // ImGui's draw data is valid from Render until the next NewFrame, so a call in the middle of a
    // GUI pass, or before the first one, returns 0.
    if (!rendererAttached_ || !data || !data->Valid) {
        return 0;
    }
    ImGui_ImplOpenGL3_RenderDrawData(data);
    std::size_t calls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        // Counts draw commands: two lists with 3 and 2 commands add up to 5.
        calls += static_cast<std::size_t>(data->CmdLists[i]->CmdBuffer.Size);
    }
    return calls;
}

ImDrawList* UiBackend::sceneUiList() const {
    makeCurrent();
    return ImGui::GetBackgroundDrawList();
}

ImDrawList* UiBackend::immediateList() const {
    makeCurrent();
    return ImGui::GetForegroundDrawList();
}

void UiBackend::box(const Rect& rect, Color color, float rotationDegrees, Vec2 pivot) {
    if (!inPass_) {
        return;
    }
    ImDrawList& list = *immediateList();
    // The vertex count before drawing marks where this shape starts, so rotateSince leaves earlier
    // drawings in the shared list alone.
    const int first = list.VtxBuffer.Size;
    list.AddRectFilled(toIm(rect.min), toIm(rect.max), toImColor(color));
    rotateSince(list, first, rotationDegrees, pivot);
}

void UiBackend::label(const Rect& rect, const std::string& text, Color color, float fontSize,
                      float rotationDegrees, Vec2 pivot) {
    if (!inPass_) {
        return;
    }
    ImDrawList& list = *immediateList();
    const int first = list.VtxBuffer.Size;
    // Like a plain GUI label: top-left in its box, wrapped at the box's width.
    const ImFont* font = fonts_->forSize(fontSize);
    // A wrap width of 0 means no wrapping to ImGui, so a box without width shows its text on one
    // line.
    list.AddText(font, fontSize, toIm(rect.min), toImColor(color), text.c_str(),
                 text.c_str() + text.size(), std::max(0.0f, rect.size().x));
    rotateSince(list, first, rotationDegrees, pivot);
}

void UiBackend::image(const Rect& rect, const Texture& texture, Color tint, float rotationDegrees,
                      Vec2 pivot) {
    if (!inPass_) {
        return;
    }
    ImDrawList& list = *immediateList();
    const int first = list.VtxBuffer.Size;
    const ImTextureID id = textures_ ? static_cast<ImTextureID>(textures_(texture.name)) : nullptr;
    list.AddImage(id, toIm(rect.min), toIm(rect.max), ImVec2(0, 0), ImVec2(1, 1), toImColor(tint));
    rotateSince(list, first, rotationDegrees, pivot);
}

void UiBackend::text(const Rect& rect, const std::string& words, const Text& style,
                     float fontSize) {
    if (!inPass_) {
        return;
    }
    // Immediate drawings have no scene object to inherit a fade from, hence the full alpha.
    drawTextLike(*immediateList(), *fonts_->forSize(fontSize), fontSize, words, rect, style, 1.0f);
}

} // namespace throng
