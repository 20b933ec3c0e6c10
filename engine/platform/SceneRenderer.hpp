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

// Draws a RenderList with OpenGL 3.3: one instanced draw per mesh kind (and per sprite
// texture), lit by the scene's directional light. Our view flips z, which mirrors triangle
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
    void buildMesh(GpuMesh& mesh, const MeshData& data, bool withInstanceColor);
    void drawInstances(const GpuMesh& mesh, const std::vector<MeshInstance>& instances,
                       RenderStats& stats);

    const GlApi& gl_;
    TextureCache& textures_;
    std::unique_ptr<ShaderProgram> litProgram_;
    std::unique_ptr<ShaderProgram> spriteProgram_;
    std::unique_ptr<ShaderProgram> particleProgram_;
    std::array<GpuMesh, kMeshKinds> meshes_{};
    GpuMesh spriteQuad_{};
    GpuMesh particleQuad_{};
    std::string error_;
};

} // namespace throng
