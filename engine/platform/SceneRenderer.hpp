#pragma once
#include "engine/platform/GlApi.hpp"
#include "engine/platform/RenderStats.hpp"
#include "engine/platform/ShaderProgram.hpp"
#include "engine/render/RenderList.hpp"

#include <array>
#include <memory>
#include <string>

namespace throng {

class TextureCache;

// Draws a RenderList with OpenGL 3.3: one instanced draw per mesh kind and detail level (and
// per sprite texture, one for all blob shadows, one for all particles), lit by the scene's
// directional light. Our view flips z, which mirrors triangle
// winding, so front faces are the clockwise ones on screen.
class SceneRenderer {
  public:
    SceneRenderer(const GlApi& gl, TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Empty when the shaders built; otherwise what went wrong.
    const std::string& error() const { return error_; }
    void draw(const RenderList& list, int width, int height, RenderStats& stats);

  private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
    };
    void buildMesh(GpuMesh& mesh, const MeshData& data, bool matrixInstances);
    // Streams this frame's instances into the mesh's instance buffer and draws them at once.
    template <class Instance>
    void drawInstances(const GpuMesh& mesh, const std::vector<Instance>& instances,
                       RenderStats& stats);
    void drawOpaque(const RenderList& list, const Mat4& viewProjection, RenderStats& stats);
    void drawShadows(const RenderList& list, const Mat4& viewProjection, RenderStats& stats);
    void drawSprites(const RenderList& list, const Mat4& viewProjection, RenderStats& stats);
    void drawTransparent(const RenderList& list, RenderStats& stats);
    void drawParticles(const RenderList& list, const Mat4& viewProjection, RenderStats& stats);

    const GlApi& gl_;
    TextureCache& textures_;
    // The solids' program: lit per pixel, or at the corners when the list asks for it.
    const ShaderProgram& litFor(const RenderList& list) const;

    std::unique_ptr<ShaderProgram> litProgram_;
    std::unique_ptr<ShaderProgram> cornerLitProgram_;
    std::unique_ptr<ShaderProgram> spriteProgram_;
    std::unique_ptr<ShaderProgram> particleProgram_;
    std::unique_ptr<ShaderProgram> shadowProgram_;
    // meshes_[level][kind], as the RenderList sorts its opaque instances.
    std::array<std::array<GpuMesh, kMeshKinds>, kDetailLevels> meshes_{};
    GpuMesh spriteQuad_{};
    GpuMesh particleQuad_{};
    GpuMesh shadowDisc_{};
    std::string error_;
};

} // namespace throng
