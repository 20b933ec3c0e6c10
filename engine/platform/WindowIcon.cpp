/*
 * Decodes a PNG held in the program's memory into the pixels and size of the window's icon.
 */
#include "engine/platform/WindowIcon.hpp"

// The decoder is Debian's libstb (stb::stb), which the platform library links.
#include <cstddef>
#include <stb_image.h>

namespace throng {

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

WindowIcon windowIcon() {
    WindowIcon icon;
    int channels = 0;
    // The final 4 asks for four channels whatever the PNG holds, so the copy's width * height * 4
    // fits; `channels` goes unused.
    stbi_uc* pixels = stbi_load_from_memory(kWindowIconPng, static_cast<int>(kWindowIconPngSize),
                                            &icon.width, &icon.height, &channels, 4);
    if (!pixels) {
        return {};
    }
    icon.rgba.assign(pixels, pixels + static_cast<std::size_t>(icon.width) *
                                          static_cast<std::size_t>(icon.height) * 4);
    stbi_image_free(pixels);
    return icon;
}

} // namespace throng
