/*
 * Turns one frame's RenderList into instanced OpenGL draws. The constructor assembles the shaders
 * from shared text pieces and uploads the meshes, each with its own vertex array and an instance
 * buffer that drawInstances refills for each batch. draw() clears, then runs the opaque pass and
 * after it the blended ones: shadows, sprites, faded solids, particles. The passes lean on GL
 * state left by earlier ones (light and matrix uniforms, texture unit, depth and culling
 * switches), so their order matters. A shader failure is kept in error_, and draw() then stops
 * after clearing.
 */
#include "engine/platform/SceneRenderer.hpp"

#include "engine/platform/TextureCache.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace throng {

namespace {
// Positions and normals per vertex; model matrix (4 columns) and colour per instance: the
// inputs every instanced mesh shader starts with.
const char* kInstancedInputs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
)";

// The world normal of an instanced mesh's vertex. Inverse-transpose of a rotation-and-scale
// matrix without inverting anything: divide by the squared axis lengths.
const char* kWorldNormal = R"(vec3 worldNormal(mat4 model) {
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                   dot(aModel2.xyz, aModel2.xyz));
    return mat3(model) * (aNormal / max(s2, vec3(1e-8)));
}
)";

// The scene's light on a colour, for a unit normal.
const char* kLighting = R"(uniform vec3 uLightDirection;
uniform vec4 uLightColor;
vec3 lit(vec3 color, vec3 n) {
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Sky above, ground bounce below: flat shapes stay readable on their shaded side.
    vec3 ambient = mix(vec3(0.30, 0.29, 0.33), vec3(0.50, 0.55, 0.62), n.y * 0.5 + 0.5);
    return color * (ambient + uLightColor.rgb * diffuse * 0.75);
}
)";

// Lit per pixel: the normal goes to the fragment stage.
const char* kLitVertex = R"(out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = worldNormal(model);
    vColor = aColor;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Kept apart from the body so that kLighting can go between them: the version line must open the
// source, and lit() must be defined before main calls it.
const char* kLitFragmentInputs = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
)";

// Blending between corners shortens a normal, so it is made unit length again before lighting.
const char* kLitFragment = R"(void main() {
    fragColor = vec4(lit(vColor.rgb, normalize(vNormal)), vColor.a);
}
)";

// Lit at the corners and blended across: a fraction of the work per pixel, which is what a
// software rasteriser spends its time on. Small shapes and flat floors look the same.
const char* kCornerLitVertex = R"(out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vColor = vec4(lit(aColor.rgb, normalize(worldNormal(model))), aColor.a);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The square lies in the xz plane, so z gives the v coordinate, flipped: a corner at x = -0.5, z =
// 0.5 gets uv (0, 0), and one at x = 0.5, z = -0.5 gets (1, 1).
const char* kSpriteVertex = R"(out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vUv = vec2(aPosition.x + 0.5, 0.5 - aPosition.z);
    vColor = aColor;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Serves sprites and particles alike, as both vertex stages hand over vUv and vColor.
const char* kTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.w < 0.01) discard;
    fragColor = c;
}
)";

// Billboards: centre and size in location 2, colour in 6.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aCenterSize;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 world = aCenterSize.xyz + (uRight * aPosition.x + uUp * aPosition.y) * aCenterSize.w;
    vUv = aPosition.xy + 0.5;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Blob shadows: a ground-plane square per figure (centre and radius in location 2, tint in 6)
// that fades from its tint in the middle to nothing at its rim.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aCenterRadius;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vOffset;
out vec4 vColor;
void main() {
    vOffset = aPosition.xz * 2.0;
    vColor = aColor;
    vec3 world = aCenterRadius.xyz + vec3(vOffset.x, 0.0, vOffset.y) * aCenterRadius.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The square's corners reach an offset length of about 1.41 and are cut off at 1, which leaves a
// disc. The tint is at full strength out to 0.3, then fades: at 0.65, halfway, smoothstep gives
// 0.5 and half the alpha remains.
const char* kShadowFragment = R"(#version 330 core
in vec2 vOffset;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vOffset);
    if (d >= 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.3, 1.0, d)));
}
)";

// A kind index is the Mesh enumerator's value, the same numbering the constructor uses to fill
// meshes_. A flat kind added to Mesh must be listed here, or it vanishes when seen from behind.
bool isFlat(std::size_t kind) {
    const auto m = static_cast<Mesh>(kind);
    return m == Mesh::Plane || m == Mesh::Ring || m == Mesh::Quad;
}
// Solids hide their back faces; flat shapes are seen from either side.
void useCulling(const GlApi& gl, std::size_t kind) {
    if (isFlat(kind)) {
        gl.Disable(GL_CULL_FACE);
    } else {
        gl.Enable(GL_CULL_FACE);
    }
}

// Vertex attributes name their place in the bound buffer by a byte offset passed as a pointer.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

// Each source is joined in the order GLSL needs: kInstancedInputs first, for its version line and
// the aModel inputs that worldNormal() reads, then the helpers, then the main that calls them. The
// corner-lit variant takes kLighting in its vertex stage instead of the fragment stage, so one
// light formula serves both.
SceneRenderer::SceneRenderer(const GlApi& gl, TextureCache& textures)
    : gl_(gl), textures_(textures) {
    litProgram_ = std::make_unique<ShaderProgram>(
        gl_, (std::string(kInstancedInputs) + kWorldNormal + kLitVertex).c_str(),
        (std::string(kLitFragmentInputs) + kLighting + kLitFragment).c_str());
    cornerLitProgram_ = std::make_unique<ShaderProgram>(
        gl_, (std::string(kInstancedInputs) + kWorldNormal + kLighting + kCornerLitVertex).c_str(),
        kColorFragment);
    spriteProgram_ = std::make_unique<ShaderProgram>(
        gl_, (std::string(kInstancedInputs) + kSpriteVertex).c_str(), kTexturedFragment);
    particleProgram_ = std::make_unique<ShaderProgram>(gl_, kParticleVertex, kTexturedFragment);
    shadowProgram_ = std::make_unique<ShaderProgram>(gl_, kShadowVertex, kShadowFragment);
    for (const auto* p : {litProgram_.get(), cornerLitProgram_.get(), spriteProgram_.get(),
                          particleProgram_.get(), shadowProgram_.get()}) {
        if (!p->ok() && error_.empty()) {
            error_ = p->error();
        }
    }
    for (std::size_t k = 0; k < kMeshKinds; ++k) {
        const auto levels = detailLevels(buildPrimitive(static_cast<Mesh>(k)));
        for (std::size_t level = 0; level < levels.size(); ++level) {
            buildMesh(meshes_[level][k], levels[level], true);
        }
    }
    // The flag must agree with the shader: sprites read a whole matrix from locations 2 to 5,
    // while particles and shadows read only a centre and a size from location 2.
    buildMesh(spriteQuad_, buildPrimitive(Mesh::Plane), true);
    buildMesh(particleQuad_, buildPrimitive(Mesh::Quad), false);
    buildMesh(shadowDisc_, buildPrimitive(Mesh::Plane), false);
}

SceneRenderer::~SceneRenderer() {
    auto release = [this](GpuMesh& m) {
        gl_.DeleteBuffers(1, &m.vertices);
        gl_.DeleteBuffers(1, &m.indices);
        gl_.DeleteBuffers(1, &m.instances);
        gl_.DeleteVertexArrays(1, &m.vao);
    };
    for (auto& level : meshes_) {
        for (GpuMesh& m : level) {
            release(m);
        }
    }
    release(spriteQuad_);
    release(particleQuad_);
    release(shadowDisc_);
}

// Records the complete input layout in the mesh's vertex array, so a draw need not describe it
// again. Each attribute remembers the buffer bound to GL_ARRAY_BUFFER when its pointer is set,
// which is why locations 0 and 1 are described before the instance buffer is bound and the rest
// after it.
void SceneRenderer::buildMesh(GpuMesh& mesh, const MeshData& data, bool matrixInstances) {
    gl_.GenVertexArrays(1, &mesh.vao);
    gl_.BindVertexArray(mesh.vao);
    gl_.GenBuffers(1, &mesh.vertices);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            bufferOffset(offsetof(MeshVertex, normal)));
    // The index buffer binding is stored in the vertex array itself, so it must be made while that
    // is bound.
    gl_.GenBuffers(1, &mesh.indices);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    gl_.GenBuffers(1, &mesh.instances);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    if (matrixInstances) {
        const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
        // A matrix attribute fills four locations, one per column, at byte offsets 0, 16, 32 and
        // 48; the matrix must therefore stay at the front of MeshInstance. A divisor of 1 moves on
        // per instance rather than per vertex.
        for (GLuint column = 0; column < 4; ++column) {
            gl_.EnableVertexAttribArray(2 + column);
            gl_.VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                    bufferOffset(sizeof(Vec4) * column));
            gl_.VertexAttribDivisor(2 + column, 1);
        }
        gl_.EnableVertexAttribArray(6);
        gl_.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                                bufferOffset(offsetof(MeshInstance, color)));
        gl_.VertexAttribDivisor(6, 1);
    } else {
        const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
        // The centre and size are read from offset 0, so they must stay at the front of
        // ParticleInstance.
        gl_.EnableVertexAttribArray(2);
        gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl_.VertexAttribDivisor(2, 1);
        gl_.EnableVertexAttribArray(6);
        gl_.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                                bufferOffset(offsetof(ParticleInstance, color)));
        gl_.VertexAttribDivisor(6, 1);
    }
    gl_.BindVertexArray(0);
}

// The Instance type must have the layout that buildMesh recorded for this mesh, since nothing here
// checks it. One mesh may be drawn several times a frame, as spriteQuad_ is for each sprite batch;
// fresh storage each time lets the earlier draw keep reading the old one.
template <class Instance>
void SceneRenderer::drawInstances(const GpuMesh& mesh, const std::vector<Instance>& list,
                                  RenderStats& stats) {
    if (list.empty()) {
        return;
    }
    gl_.BindVertexArray(mesh.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const auto bytes = static_cast<GLsizeiptr>(list.size() * sizeof(Instance));
    // Orphan last frame's storage so the driver need not wait for it.
    gl_.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.data());
    gl_.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(list.size()));
    ++stats.sceneDrawCalls;
    // A mesh of 36 indices drawn 100 times adds 12 * 100 = 1200.
    stats.triangles += static_cast<std::size_t>(mesh.indexCount / 3) * list.size();
}

void SceneRenderer::drawOpaque(const RenderList& list, const Mat4& viewProjection,
                               RenderStats& stats) {
    // Uniform values belong to the program object, so what is set here still holds when
    // drawTransparent uses the same program again.
    const ShaderProgram& lit = litFor(list);
    lit.use();
    gl_.UniformMatrix4fv(lit.uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Uniform3fv(lit.uniform("uLightDirection"), 1, glm::value_ptr(list.lightDirection));
    gl_.Uniform4fv(lit.uniform("uLightColor"), 1, glm::value_ptr(list.lightColor));
    // Kind by kind, so face culling changes once per kind, not once per batch.
    for (std::size_t k = 0; k < kMeshKinds; ++k) {
        useCulling(gl_, k);
        for (std::size_t level = 0; level < kDetailLevels; ++level) {
            drawInstances(meshes_[level][k], list.opaque[level][k], stats);
        }
    }
}

const ShaderProgram& SceneRenderer::litFor(const RenderList& list) const {
    return list.cornerLighting ? *cornerLitProgram_ : *litProgram_;
}

void SceneRenderer::drawShadows(const RenderList& list, const Mat4& viewProjection,
                                RenderStats& stats) {
    if (list.shadows.empty()) {
        return;
    }
    shadowProgram_->use();
    gl_.UniformMatrix4fv(shadowProgram_->uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    drawInstances(shadowDisc_, list.shadows, stats);
    stats.shadows = list.shadows.size();
}

void SceneRenderer::drawSprites(const RenderList& list, const Mat4& viewProjection,
                                RenderStats& stats) {
    spriteProgram_->use();
    gl_.UniformMatrix4fv(spriteProgram_->uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Uniform1i(spriteProgram_->uniform("uTexture"), 0);
    // Selected even when there are no sprites: drawParticles binds its texture without choosing a
    // unit and counts on unit 0 being active.
    gl_.ActiveTexture(GL_TEXTURE0);
    for (const SpriteBatch& batch : list.sprites) {
        if (batch.instances.empty()) {
            continue;
        }
        gl_.BindTexture(GL_TEXTURE_2D, textures_.get(batch.texture));
        drawInstances(spriteQuad_, batch.instances, stats);
        stats.sprites += batch.instances.size();
    }
}

void SceneRenderer::drawTransparent(const RenderList& list, RenderStats& stats) {
    // The program's matrices and light were set for the opaque pass. Faded solids show only
    // their near side, as a solid would.
    litFor(list).use();
    // Faded shapes are not split by detail level: they use the level 0 meshes.
    for (std::size_t k = 0; k < kMeshKinds; ++k) {
        useCulling(gl_, k);
        drawInstances(meshes_[0][k], list.transparent[k], stats);
    }
    gl_.Disable(GL_CULL_FACE);
}

void SceneRenderer::drawParticles(const RenderList& list, const Mat4& viewProjection,
                                  RenderStats& stats) {
    if (list.particles.empty()) {
        return;
    }
    particleProgram_->use();
    gl_.UniformMatrix4fv(particleProgram_->uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Uniform3fv(particleProgram_->uniform("uRight"), 1, glm::value_ptr(list.cameraRight));
    gl_.Uniform3fv(particleProgram_->uniform("uUp"), 1, glm::value_ptr(list.cameraUp));
    gl_.Uniform1i(particleProgram_->uniform("uTexture"), 0);
    gl_.BindTexture(GL_TEXTURE_2D, textures_.get("ui/circle"));
    drawInstances(particleQuad_, list.particles, stats);
}

// Resets only the scene's counters; drawCalls and uiDrawCalls stay as the caller has them. Mesh
// instances, particles and culled come straight from the list, so they are filled in even when the
// frame stops after the clear.
void SceneRenderer::draw(const RenderList& list, int width, int height, RenderStats& stats) {
    stats.sceneDrawCalls = 0;
    stats.triangles = 0;
    stats.meshInstances = list.meshInstances();
    stats.particles = list.particles.size();
    stats.culled = list.culled;
    stats.sprites = 0;
    stats.shadows = 0;
    gl_.Viewport(0, 0, width, height);
    const Vec4 clear = list.clearColor;
    gl_.ClearColor(clear.x, clear.y, clear.z, 1.0f);
    // GL leaves the depth buffer alone in a clear while depth writes are off, so they are switched
    // on first.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.hasCamera || !error_.empty()) {
        return;
    }
    const Mat4 viewProjection = list.projection * list.view;

    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.FrontFace(GL_CW);
    gl_.CullFace(GL_BACK);
    gl_.Disable(GL_BLEND);
    drawOpaque(list, viewProjection, stats);

    // See-through things: blended, tested against depth but not hiding each other. Shadows
    // first, so that they darken the ground under sprites and faded shapes too.
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A see-through thing that wrote depth would blot out whatever is blended later behind it; the
    // test stays on, so solids still hide it.
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    drawShadows(list, viewProjection, stats);
    drawSprites(list, viewProjection, stats);
    drawTransparent(list, stats);
    drawParticles(list, viewProjection, stats);

    // Depth writes go back on, and depth test and culling off, for whatever draws next; blending
    // is left enabled.
    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
}

} // namespace throng
