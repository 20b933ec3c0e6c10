/*
 * Turns an RGBA pixel buffer into a PNG file in two stages: stb hands its encoded bytes to a
 * callback that gathers them in memory, and the result then goes to disk in one write, the path
 * being opened last so that bad dimensions or a failed encoding leave an existing file untouched.
 */
#include "engine/platform/PngWriter.hpp"

// The encoder itself is Debian's libstb (stb::stb), which the platform library links.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stb_image_write.h>

namespace throng {

namespace {
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The sides are widened before multiplying. A 2 by 2 picture needs 16 bytes, and a longer
    // buffer passes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no pixels to write";
        return false;
    }
    std::vector<std::uint8_t> encoded;
    if (!stbi_write_png_to_func(append, &encoded, width, height, 4, rgba.data(), width * 4)) {
        error = "PNG encoding failed";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(encoded.data()),
               static_cast<std::streamsize>(encoded.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace throng
