#pragma once
#include <imgui.h>
#include <string>
#include <vector>

namespace throng {

class Log;

// The UI's typeface at a few baked sizes; text at any size is drawn from the nearest larger
// bake, so it stays sharp when it scales with the window. Needs the ImGui context current.
class UiFonts {
  public:
    // Adds the bakes to the context's atlas from `fontFile`; ImGui's own font, with a log
    // line, when the file cannot be read.
    UiFonts(ImGuiIO& io, const std::string& fontFile, Log& log);

    ImFont* forSize(float pixels) const;
    bool usingFallback() const { return fallback_; }

  private:
    std::vector<ImFont*> bakes_; // smallest first
    bool fallback_ = false;
};

} // namespace throng
