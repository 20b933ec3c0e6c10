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

const char* kLitVertex = R"(out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // Inverse-transpose of a rotation-and-scale matrix without inverting anything: divide by
    // the squared axis lengths.
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                   dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vColor = aColor;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Sky above, ground bounce below: flat shapes stay readable on their shaded side.
    vec3 ambient = mix(vec3(0.30, 0.29, 0.33), vec3(0.50, 0.55, 0.62), n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uLightColor.rgb * diffuse * 0.75);
    fragColor = vec4(lit, vColor.a);
}
)";

const char* kSpriteVertex = R"(out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vUv = vec2(aPosition.x + 0.5, 0.5 - aPosition.z);
    vColor = aColor;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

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

bool isFlat(std::size_t kind) {
    const auto m = static_cast<Mesh>(kind);
    return m == Mesh::Plane || m == Mesh::Ring || m == Mesh::Quad;
}
// Vertex attributes name their place in the bound buffer by a byte offset passed as a pointer.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

SceneRenderer::SceneRenderer(const GlApi& gl, TextureCache& textures)
    : gl_(gl), textures_(textures) {
    litProgram_ = std::make_unique<ShaderProgram>(
        gl_, (std::string(kInstancedInputs) + kLitVertex).c_str(), kLitFragment);
    spriteProgram_ = std::make_unique<ShaderProgram>(
        gl_, (std::string(kInstancedInputs) + kSpriteVertex).c_str(), kTexturedFragment);
    particleProgram_ = std::make_unique<ShaderProgram>(gl_, kParticleVertex, kTexturedFragment);
    for (const auto* p : {litProgram_.get(), spriteProgram_.get(), particleProgram_.get()}) {
        if (!p->ok() && error_.empty()) {
            error_ = p->error();
        }
    }
    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        buildMesh(meshes_[k], buildPrimitive(static_cast<Mesh>(k)), true);
    }
    buildMesh(spriteQuad_, buildPrimitive(Mesh::Plane), true);
    MeshData billboard = buildPrimitive(Mesh::Quad);
    buildMesh(particleQuad_, billboard, false);
}

SceneRenderer::~SceneRenderer() {
    auto release = [this](GpuMesh& m) {
        gl_.DeleteBuffers(1, &m.vertices);
        gl_.DeleteBuffers(1, &m.indices);
        gl_.DeleteBuffers(1, &m.instances);
        gl_.DeleteVertexArrays(1, &m.vao);
    };
    for (GpuMesh& m : meshes_) {
        release(m);
    }
    release(spriteQuad_);
    release(particleQuad_);
}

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

void SceneRenderer::drawInstances(const GpuMesh& mesh, const std::vector<MeshInstance>& list,
                                  RenderStats& stats) {
    if (list.empty()) {
        return;
    }
    gl_.BindVertexArray(mesh.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    const auto bytes = static_cast<GLsizeiptr>(list.size() * sizeof(MeshInstance));
    // Orphan last frame's storage so the driver need not wait for it.
    gl_.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.data());
    gl_.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(list.size()));
    ++stats.sceneDrawCalls;
    stats.triangles += static_cast<std::size_t>(mesh.indexCount / 3) * list.size();
}

void SceneRenderer::draw(const RenderList& list, int width, int height, RenderStats& stats) {
    stats.sceneDrawCalls = 0;
    stats.triangles = 0;
    stats.meshInstances = list.meshInstances();
    stats.particles = list.particles.size();
    stats.culled = list.culled;
    stats.sprites = 0;
    gl_.Viewport(0, 0, width, height);
    const Vec4 clear = list.clearColor;
    gl_.ClearColor(clear.x, clear.y, clear.z, 1.0f);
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

    litProgram_->use();
    gl_.UniformMatrix4fv(litProgram_->uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Uniform3fv(litProgram_->uniform("uLightDirection"), 1, glm::value_ptr(list.lightDirection));
    gl_.Uniform4fv(litProgram_->uniform("uLightColor"), 1, glm::value_ptr(list.lightColor));
    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        if (isFlat(k)) {
            gl_.Disable(GL_CULL_FACE); // seen from either side
        } else {
            gl_.Enable(GL_CULL_FACE);
        }
        drawInstances(meshes_[k], list.opaque[k], stats);
    }

    // See-through things: blended, tested against depth but not hiding each other.
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);

    spriteProgram_->use();
    gl_.UniformMatrix4fv(spriteProgram_->uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Uniform1i(spriteProgram_->uniform("uTexture"), 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    for (const SpriteBatch& batch : list.sprites) {
        if (batch.instances.empty()) {
            continue;
        }
        gl_.BindTexture(GL_TEXTURE_2D, textures_.get(batch.texture));
        drawInstances(spriteQuad_, batch.instances, stats);
        stats.sprites += batch.instances.size();
    }

    litProgram_->use();
    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        drawInstances(meshes_[k], list.transparent[k], stats);
    }

    if (!list.particles.empty()) {
        particleProgram_->use();
        gl_.UniformMatrix4fv(particleProgram_->uniform("uViewProjection"), 1, GL_FALSE,
                             glm::value_ptr(viewProjection));
        gl_.Uniform3fv(particleProgram_->uniform("uRight"), 1, glm::value_ptr(list.cameraRight));
        gl_.Uniform3fv(particleProgram_->uniform("uUp"), 1, glm::value_ptr(list.cameraUp));
        gl_.Uniform1i(particleProgram_->uniform("uTexture"), 0);
        gl_.BindTexture(GL_TEXTURE_2D, textures_.get("ui/circle"));
        gl_.BindVertexArray(particleQuad_.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, particleQuad_.instances);
        const auto bytes =
            static_cast<GLsizeiptr>(list.particles.size() * sizeof(ParticleInstance));
        gl_.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        gl_.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.particles.data());
        gl_.DrawElementsInstanced(GL_TRIANGLES, particleQuad_.indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(list.particles.size()));
        ++stats.sceneDrawCalls;
    }

    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
}

} // namespace throng
