#pragma once
#include "engine/core/Math.hpp"
#include "engine/render/MeshDetail.hpp"
#include "engine/render/PrimitiveMeshes.hpp"

#include <array>
#include <string>
#include <vector>

namespace throng {

struct MeshInstance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
};

struct SpriteBatch {
    std::string texture;
    std::vector<MeshInstance> instances;
};

struct ParticleInstance {
    Vec3 position{0.0f};
    float size = 0.1f;
    Vec4 color{1.0f};
};

// A soft dark disc on the ground under a figure: its centre, radius and tint (alpha is how
// dark its middle gets).
using ShadowInstance = ParticleInstance;

// What one frame draws, gathered from the scene: instances grouped by mesh kind (opaque ones
// also by detail level, see-through ones apart) and sprites by texture, so draw calls follow
// the kinds, not the objects.
struct RenderList {
    using PerKind = std::array<std::vector<MeshInstance>, kMeshKinds>;

    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraRight{1.0f, 0.0f, 0.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec4 clearColor{0.1f, 0.1f, 0.12f, 1.0f};
    Vec3 lightDirection{0.3f, -0.8f, 0.5f}; // the way the light travels
    Vec4 lightColor{1.0f};
    // Solids lit at their corners and blended across, not per pixel: cheaper to fill.
    bool cornerLighting = false;
    // opaque[level][kind]: level 0 is the full shape, higher levels coarser copies.
    std::array<PerKind, kDetailLevels> opaque;
    // Drawn blended after the opaque pass, each kind's instances farthest first.
    PerKind transparent;
    std::vector<SpriteBatch> sprites;
    std::vector<ParticleInstance> particles;
    std::vector<ShadowInstance> shadows;
    std::size_t culled = 0;

    void clear();
    std::size_t meshInstances() const;
    // Opaque instances of one kind over every detail level.
    std::size_t opaqueCount(Mesh kind) const;
};

} // namespace throng
