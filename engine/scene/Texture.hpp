#pragma once
#include "engine/core/Math.hpp"

#include <string>

namespace throng {

// A picture named by its resource path ("icons/skin03"). The renderer makes the pixels
// (procedurally, for this game); game code only passes the name around.
struct Texture {
    std::string name;
    bool valid() const { return !name.empty(); }
    bool operator==(const Texture&) const = default;
};

using Color = glm::vec4;

} // namespace throng
