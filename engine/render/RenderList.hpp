#pragma once
#include "engine/core/Math.hpp"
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

// What one frame draws, gathered from the scene: instances grouped by mesh kind (opaque and
// see-through apart) and sprites by texture, so draw calls follow the kinds, not the objects.
struct RenderList {
    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraRight{1.0f, 0.0f, 0.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec4 clearColor{0.1f, 0.1f, 0.12f, 1.0f};
    Vec3 lightDirection{0.3f, -0.8f, 0.5f}; // the way the light travels
    Vec4 lightColor{1.0f};
    std::array<std::vector<MeshInstance>, kMeshKinds> opaque;
    std::array<std::vector<MeshInstance>, kMeshKinds> transparent;
    std::vector<SpriteBatch> sprites;
    std::vector<ParticleInstance> particles;
    std::size_t culled = 0;

    void clear();
    std::size_t meshInstances() const;
};

} // namespace throng
