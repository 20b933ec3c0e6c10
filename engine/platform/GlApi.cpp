/*
 * Looks up the renderer's OpenGL functions by name and stores them in the table's typed pointers.
 * The load method walks one fixed list, handing each entry to a small helper that casts the
 * address, notes the first name that failed and says whether it was found. The lookup function
 * comes from the caller, so nothing here depends on SDL.
 */
#include "engine/platform/GlApi.hpp"

namespace throng {

namespace {
// F is deduced from the table's field, so the untyped address is cast to that field's own
// signature. A name is written only while the caller's slot is still null, which is why the first
// miss is the one that stays.
template <class F>
bool fetch(F& entry, void* (*getProc)(const char*), const char* name, const char** missing) {
    entry = reinterpret_cast<F>(getProc(name));
    if (!entry && missing && !*missing) {
        *missing = name;
    }
    return entry != nullptr;
}
} // namespace

bool GlApi::load(void* (*getProc)(const char*), const char** missing) {
    // Cleared first, because fetch takes a non-null value here as a miss already noted.
    if (missing) {
        *missing = nullptr;
    }
    bool ok = true;
// The fetch stands left of the && so that it runs even after a miss: if BlendFunc is absent, ok
// turns false, yet Clear and the rest are still looked up.
#define THRONG_GL_FETCH(name) ok = fetch(name, getProc, "gl" #name, missing) && ok
    THRONG_GL_FETCH(ActiveTexture);
    THRONG_GL_FETCH(AttachShader);
    THRONG_GL_FETCH(BindBuffer);
    THRONG_GL_FETCH(BindFramebuffer);
    THRONG_GL_FETCH(BindRenderbuffer);
    THRONG_GL_FETCH(BindTexture);
    THRONG_GL_FETCH(BindVertexArray);
    THRONG_GL_FETCH(BlendFunc);
    THRONG_GL_FETCH(BlitFramebuffer);
    THRONG_GL_FETCH(BufferData);
    THRONG_GL_FETCH(BufferSubData);
    THRONG_GL_FETCH(CheckFramebufferStatus);
    THRONG_GL_FETCH(Clear);
    THRONG_GL_FETCH(ClearColor);
    THRONG_GL_FETCH(CompileShader);
    THRONG_GL_FETCH(CreateProgram);
    THRONG_GL_FETCH(CreateShader);
    THRONG_GL_FETCH(CullFace);
    THRONG_GL_FETCH(DeleteBuffers);
    THRONG_GL_FETCH(DeleteFramebuffers);
    THRONG_GL_FETCH(DeleteProgram);
    THRONG_GL_FETCH(DeleteRenderbuffers);
    THRONG_GL_FETCH(DeleteShader);
    THRONG_GL_FETCH(DeleteTextures);
    THRONG_GL_FETCH(DeleteVertexArrays);
    THRONG_GL_FETCH(DepthFunc);
    THRONG_GL_FETCH(DepthMask);
    THRONG_GL_FETCH(Disable);
    THRONG_GL_FETCH(DrawElementsInstanced);
    THRONG_GL_FETCH(Enable);
    THRONG_GL_FETCH(EnableVertexAttribArray);
    THRONG_GL_FETCH(FramebufferRenderbuffer);
    THRONG_GL_FETCH(FrontFace);
    THRONG_GL_FETCH(GenBuffers);
    THRONG_GL_FETCH(GenFramebuffers);
    THRONG_GL_FETCH(GenRenderbuffers);
    THRONG_GL_FETCH(GenTextures);
    THRONG_GL_FETCH(GenVertexArrays);
    THRONG_GL_FETCH(GenerateMipmap);
    THRONG_GL_FETCH(GetError);
    THRONG_GL_FETCH(GetProgramInfoLog);
    THRONG_GL_FETCH(GetProgramiv);
    THRONG_GL_FETCH(GetShaderInfoLog);
    THRONG_GL_FETCH(GetShaderiv);
    THRONG_GL_FETCH(GetString);
    THRONG_GL_FETCH(GetUniformLocation);
    THRONG_GL_FETCH(LinkProgram);
    THRONG_GL_FETCH(PixelStorei);
    THRONG_GL_FETCH(ReadBuffer);
    THRONG_GL_FETCH(ReadPixels);
    THRONG_GL_FETCH(RenderbufferStorage);
    THRONG_GL_FETCH(ShaderSource);
    THRONG_GL_FETCH(TexImage2D);
    THRONG_GL_FETCH(TexParameteri);
    THRONG_GL_FETCH(Uniform1i);
    THRONG_GL_FETCH(Uniform3fv);
    THRONG_GL_FETCH(Uniform4fv);
    THRONG_GL_FETCH(UniformMatrix4fv);
    THRONG_GL_FETCH(UseProgram);
    THRONG_GL_FETCH(VertexAttribDivisor);
    THRONG_GL_FETCH(VertexAttribPointer);
    THRONG_GL_FETCH(Viewport);
#undef THRONG_GL_FETCH
    return ok;
}

} // namespace throng
