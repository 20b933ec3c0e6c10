#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace throng {

// CPU-side pixels of a texture: rows top to bottom, RGBA8 packed as 0xAABBGGRR (little-endian
// byte order R, G, B, A).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;
    void resize(int w, int h, std::uint32_t fill = 0);
    void set(int x, int y, std::uint32_t color) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            rgba[static_cast<std::size_t>(y) * width + x] = color;
        }
    }
};

std::uint32_t packRgba(float r, float g, float b, float a = 1.0f);

// All art is made by code: a texture name maps to a function that paints it. The renderer asks
// for the pixels the first time a name is drawn. Built in: "ui/white", "ui/circle", "ui/ring".
class TextureLibrary {
  public:
    using Painter = std::function<Pixels()>;
    TextureLibrary();
    void add(const std::string& name, Painter painter) { painters_[name] = std::move(painter); }
    bool has(const std::string& name) const { return painters_.count(name) != 0; }
    // The pixels for `name`; a magenta checker when the name is unknown.
    Pixels paint(const std::string& name) const;

  private:
    std::unordered_map<std::string, Painter> painters_;
};

} // namespace throng
