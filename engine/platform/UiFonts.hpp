#pragma once
#include <imgui.h>
#include <string>
#include <vector>

namespace throng {

class Log;

// The UI's typeface, rasterised at a ladder of sizes that follows the UI scale: as the window
// grows (or a high-DPI screen gives it more pixels) the ladder is baked again at the new
// scale, so text is always drawn from a bake at least as large as it is shown and stays sharp.
// Needs the ImGui context current.
class UiFonts {
  public:
    // Bakes the ladder for `scale` into the context's atlas from `fontFile`; ImGui's own font,
    // with a log line, when the file cannot be read.
    UiFonts(ImGuiIO& io, const std::string& fontFile, Log& log, float scale = 1.0f);

    // True when text at `scale` would be drawn noticeably larger or much smaller than baked.
    bool wantsBakeFor(float scale) const;
    // Clears the atlas and bakes the ladder for `scale`; the caller uploads the new atlas.
    void bake(ImGuiIO& io, float scale);

    ImFont* forSize(float pixels) const;
    bool usingFallback() const { return fallback_; }
    float bakedScale() const { return scale_; }

    // Sizes of the ladder at scale 1, in pixels; the largest bake is capped so the atlas stays
    // within what any GPU takes.
    static constexpr float kLadder[] = {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f, 112.0f};
    static constexpr float kLargestBake = 180.0f;

  private:
    std::string file_;
    std::vector<ImFont*> bakes_; // smallest first
    bool fallback_ = false;
    float scale_ = 1.0f;
};

} // namespace throng
