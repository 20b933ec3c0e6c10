#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace throng {

// Writes RGBA8 pixels, rows top to bottom, as a PNG file. False, with the reason, on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace throng
