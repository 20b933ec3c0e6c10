#pragma once
#include "engine/core/Math.hpp"
#include "engine/scene/MeshRenderer.hpp"

#include <cstdint>
#include <vector>

namespace throng {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

// One primitive's triangles: every triangle is wound so that (b - a) x (c - a) points the way
// its face looks (out of a solid, up out of a plane), whatever built it.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The unit shapes of MeshRenderer, filling the box from -0.5 to 0.5. Kept low in triangles:
// thousands of figures are built from them, and the software rasteriser draws them too.
MeshData buildPrimitive(Mesh kind);

inline constexpr int kMeshKinds = 9;

} // namespace throng
