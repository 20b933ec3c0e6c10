/*
 * Paints textures on the CPU. The constructor registers a painter function under each built-in
 * name, and paint looks a name up and runs its painter, so each call builds new pixels. An
 * unregistered name yields a visible checker instead of an error.
 */
#include "engine/scene/TextureLibrary.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

void Pixels::resize(int w, int h, std::uint32_t fill) {
    width = w;
    height = h;
    rgba.assign(static_cast<std::size_t>(w) * h, fill);
}

// Channels are clamped before scaling, so out-of-range input saturates instead of spilling into
// its neighbour's bits; 0.5 becomes 127.5 and rounds to 128.
std::uint32_t packRgba(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

namespace {
// A disc (inner 0) or ring of white with a soft one-pixel edge.
Pixels paintDisc(int size, float innerFraction) {
    Pixels p;
    p.resize(size, size);
    const float c = (size - 1) * 0.5f;
    // At size 128 the centre is 63.5 and the radius 63, so alpha reaches zero at the border pixels
    // and the rim is not cut flat.
    const float outer = size * 0.5f - 1.0f;
    const float inner = outer * innerFraction;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c);
            float a = std::clamp(outer - d + 0.5f, 0.0f, 1.0f);
            // Without this test an odd-sized full disc would get a half-transparent centre pixel,
            // where d is 0.
            if (innerFraction > 0.0f) {
                a = std::min(a, std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
            }
            p.set(x, y, packRgba(1, 1, 1, a));
        }
    }
    return p;
}
} // namespace

TextureLibrary::TextureLibrary() {
    add("ui/white", [] {
        Pixels p;
        p.resize(4, 4, packRgba(1, 1, 1, 1));
        return p;
    });
    add("ui/circle", [] { return paintDisc(128, 0.0f); });
    add("ui/ring", [] { return paintDisc(128, 0.8f); });
}

Pixels TextureLibrary::paint(const std::string& name) const {
    auto it = painters_.find(name);
    if (it != painters_.end()) {
        return it->second();
    }
    Pixels p;
    p.resize(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            p.set(x, y, ((x / 4 + y / 4) % 2) ? packRgba(1, 0, 1) : packRgba(0, 0, 0));
        }
    }
    return p;
}

} // namespace throng
