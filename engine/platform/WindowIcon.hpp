#pragma once
#include <cstdint>
#include <vector>

namespace throng {

// The picture the window shows in its title bar and the task switcher: the game's own icon
// (app/desktop/throng.svg), rendered by the build and built into the program.
struct WindowIcon {
    int width = 0;
    int height = 0;
    // RGBA8, rows top to bottom; empty when the built-in picture could not be decoded.
    std::vector<std::uint8_t> rgba;
};

WindowIcon windowIcon();

} // namespace throng
