/*
 * Bakes the font file at several sizes into ImGui's atlas and picks a bake for each text size
 * asked for. The constructor bakes once; after that the owner asks wantsBakeFor and calls bake
 * between frames. Baking frees the earlier ImFont pointers, so none may be kept across it.
 */
#include "engine/platform/UiFonts.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace throng {

UiFonts::UiFonts(ImGuiIO& io, const std::string& fontFile, Log& log, float scale)
    : file_(fontFile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontFile, ec)) {
        log.warn("UI font " + fontFile + " not found; using the built-in font");
        fallback_ = true;
    }
    bake(io, scale);
}

bool UiFonts::wantsBakeFor(float scale) const {
    if (fallback_) {
        return false;
    }
    // Up at once (blurred text is the fault to avoid); down only when well over, so a window
    // dragged a little smaller does not bake on every frame.
    return scale > scale_ * 1.02f || scale < scale_ * 0.7f;
}

void UiFonts::bake(ImGuiIO& io, float scale) {
    io.Fonts->Clear();
    bakes_.clear();
    scale_ = std::max(0.1f, scale);
    if (!fallback_) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        float last = 0.0f;
        for (float size : kLadder) {
            const float pixels = std::min(kLargestBake, std::round(size * scale_));
            // Skips sizes too small to read and repeats made by the cap. At scale 3 the ladder
            // gives 42, 60, 84, 120, 168 and 180, and the last step, capped to 180 again, is
            // dropped.
            if (pixels < 8.0f || pixels <= last) {
                continue;
            }
            if (ImFont* font = io.Fonts->AddFontFromFileTTF(file_.c_str(), pixels, &config)) {
                bakes_.push_back(font);
                last = pixels;
            }
        }
    }
    if (bakes_.empty()) {
        fallback_ = true;
        bakes_.push_back(io.Fonts->AddFontDefault());
    }
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    // Called for its side effect: it builds the atlas, which NewFrame needs even without a
    // renderer.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

ImFont* UiFonts::forSize(float pixels) const {
    // The first bake large enough wins, since shrinking stays sharp; beyond the largest, that one
    // is stretched.
    for (ImFont* font : bakes_) {
        if (font->FontSize >= pixels) {
            return font;
        }
    }
    return bakes_.back();
}

} // namespace throng
