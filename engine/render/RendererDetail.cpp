#include "engine/render/RendererDetail.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace throng {

namespace {
bool containsNoCase(std::string_view text, std::string_view word) {
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}
} // namespace

DetailLevel detailForRenderer(std::string_view renderer, std::string_view vendor) {
    // Mesa's rasterisers (its newer one, its reference one, the old swrast), the processor
    // renderers browsers fall back on, and the ones operating systems offer when no driver
    // is there. A layer over a software Vulkan driver names it in its own renderer string.
    constexpr std::array<std::string_view, 8> kSoftware{"llvmpipe",
                                                        "softpipe",
                                                        "swrast",
                                                        "swiftshader",
                                                        "software rasterizer",
                                                        "software renderer",
                                                        "basic render driver",
                                                        "lavapipe"};
    for (std::string_view name : kSoftware) {
        if (containsNoCase(renderer, name) || containsNoCase(vendor, name)) {
            return DetailLevel::Light;
        }
    }
    return DetailLevel::Full;
}

const char* detailName(DetailLevel level) {
    switch (level) {
    case DetailLevel::Light:
        return "light";
    case DetailLevel::Low:
        return "low";
    case DetailLevel::Full:
        break;
    }
    return "full";
}

} // namespace throng
