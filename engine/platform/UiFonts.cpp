#include "engine/platform/UiFonts.hpp"

#include "engine/core/Log.hpp"

#include <filesystem>

namespace throng {

UiFonts::UiFonts(ImGuiIO& io, const std::string& fontFile, Log& log) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(fontFile, ec)) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        for (float size : {18.0f, 36.0f, 72.0f}) {
            if (ImFont* font = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), size, &config)) {
                bakes_.push_back(font);
            }
        }
    }
    if (bakes_.empty()) {
        log.write("UI font " + fontFile + " not found; using the built-in font");
        bakes_.push_back(io.Fonts->AddFontDefault());
        fallback_ = true;
    }
}

ImFont* UiFonts::forSize(float pixels) const {
    for (ImFont* font : bakes_) {
        if (font->FontSize >= pixels) {
            return font;
        }
    }
    return bakes_.back();
}

} // namespace throng
