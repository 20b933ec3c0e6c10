/*
 * Paints three small arena pictures in code and registers a painter for each under a numbered
 * name, which the second function hands out again as textures. The names in both must match: a
 * further entry in kLooks would be registered but stay missing from the returned list.
 */
#include "content/menu/MenuParts.hpp"
#include "engine/core/Engine.hpp"

#include <array>
#include <cmath>
#include <string>

namespace throng {

namespace {
struct MapLook {
    Color ground;
    Color blocks;
    Color water;
};

// A small top view of an arena: the floor, a ring of blocks and a pond in one corner.
Pixels paintMap(const MapLook& look) {
    constexpr int kW = 96;
    constexpr int kH = 64;
    Pixels p;
    p.resize(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            Color c = look.ground;
            const bool border = x < 3 || y < 3 || x >= kW - 3 || y >= kH - 3;
            // Cells are 12 pixels square, and those whose column plus row divides by three hold an
            // 8 by 8 block on pixels 4 to 11. Columns 38 to 58, around the middle, stay free of
            // blocks.
            const bool block = ((x / 12 + y / 12) % 3 == 0) && (x % 12 > 3) && (y % 12 > 3) &&
                               std::abs(x - kW / 2) > 10;
            const float pond = std::hypot(static_cast<float>(x - 72), static_cast<float>(y - 44));
            if (border) {
                c = look.blocks * 0.7f;
            } else if (pond < 10.0f) {
                c = look.water;
            } else if (block) {
                c = look.blocks;
            }
            p.set(x, y, packRgba(c.x, c.y, c.z, 1.0f));
        }
    }
    return p;
}

const std::array<MapLook, 3> kLooks{{
    {{0.45f, 0.7f, 0.35f, 1.0f}, {0.75f, 0.6f, 0.45f, 1.0f}, {0.3f, 0.55f, 0.9f, 1.0f}},
    {{0.9f, 0.8f, 0.55f, 1.0f}, {0.7f, 0.45f, 0.3f, 1.0f}, {0.2f, 0.6f, 0.7f, 1.0f}},
    {{0.92f, 0.95f, 1.0f, 1.0f}, {0.45f, 0.5f, 0.6f, 1.0f}, {0.55f, 0.75f, 0.95f, 1.0f}},
}};
} // namespace

void registerMapPictures(Engine& engine) {
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        const MapLook look = kLooks[i];
        // The painter keeps its own copy of the look, so it does not depend on the loop's
        // variable.
        engine.textures().add("maps/group" + std::to_string(i), [look] { return paintMap(look); });
    }
}

std::vector<Texture> mapPictures() {
    return {Texture{"maps/group0"}, Texture{"maps/group1"}, Texture{"maps/group2"}};
}

} // namespace throng
