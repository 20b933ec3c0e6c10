#pragma once
// What draws a browser page. WebGL names itself after the browser ("WebKit WebGL"), so the
// software rasteriser a headless or GPU-less browser falls back to only shows through the
// page's debug extension. Asked on a scratch canvas before the game's own context exists: a
// canvas's smoothing is fixed when its context is made. Only the browser build has this.

#include <string>

namespace throng::browser {

struct RendererNames {
    std::string renderer; // empty where the browser does not tell
    std::string vendor;
};

RendererNames rendererNames();

} // namespace throng::browser
