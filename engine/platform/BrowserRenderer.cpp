/*
 * Asks the browser, through a throwaway WebGL 2 context, for its graphics renderer and vendor,
 * passed to C++ as one string and split at the newline.
 */
#include "engine/platform/BrowserRenderer.hpp"

#if defined(__EMSCRIPTEN__)
#include <array>
#include <emscripten/emscripten.h>

// Writes "renderer\nvendor" into out; nothing when the extension is not offered.
EM_JS(void, throngPageRendererNames, (char* out, int size), {
    let text = "";
    try {
        const gl = document.createElement("canvas").getContext("webgl2");
        const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        if (info) {
            text = gl.getParameter(info.UNMASKED_RENDERER_WEBGL) + "\n" +
                   gl.getParameter(info.UNMASKED_VENDOR_WEBGL);
        }
        // Browsers cap the number of live contexts, so this one is given up at once rather than
        // left for garbage collection.
        const lose = gl && gl.getExtension("WEBGL_lose_context");
        if (lose) {
            lose.loseContext();
        }
    } catch (e) {
        text = "";
    }
    stringToUTF8(text, out, size);
});

namespace throng::browser {

RendererNames rendererNames() {
    std::array<char, 512> text{};
    throngPageRendererNames(text.data(), static_cast<int>(text.size()));
    const std::string both(text.data());
    // No newline means no names came, or the renderer's alone filled the 511 bytes before the
    // terminator.
    const auto cut = both.find('\n');
    if (cut == std::string::npos) {
        return {};
    }
    return {both.substr(0, cut), both.substr(cut + 1)};
}

} // namespace throng::browser
#endif
