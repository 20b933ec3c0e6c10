/*
 * Builds one GL program from a vertex and a fragment source, adapting the version line to the
 * context first. Compiling and linking both happen in the constructor; the step that fails leaves
 * its log in error_ and program_ unset, while success stores the program for uniform() and use().
 * The object owns that program and deletes it when destroyed, so the GL context must still be
 * current then.
 */
#include "engine/platform/ShaderProgram.hpp"

#include <string_view>
#include <vector>

namespace throng {

namespace {
// The shaders are written once, for GLSL 330 core. An OpenGL ES 3.0 context (the browser's
// WebGL 2) compiles the same bodies under its own version line, with the precision that ES
// asks a fragment shader to state.
std::string sourceForContext(const GlApi& gl, const char* source) {
    // The line break belongs to the match, so cutting this length leaves the body starting at its
    // next line; a source that does not begin with exactly this text passes through unchanged.
    constexpr std::string_view kDesktopVersion = "#version 330 core\n";
    const auto* glsl = reinterpret_cast<const char*>(gl.GetString(GL_SHADING_LANGUAGE_VERSION));
    const std::string_view text(source);
    if (!glsl || std::string_view(glsl).find("GLSL ES") == std::string_view::npos ||
        !text.starts_with(kDesktopVersion)) {
        return std::string(text);
    }
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n" +
           std::string(text.substr(kDesktopVersion.size()));
}
} // namespace

ShaderProgram::ShaderProgram(const GlApi& gl, const char* vertexSource, const char* fragmentSource)
    : gl_(gl) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped after a vertex failure, so error_ keeps that first log.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) {
            gl_.DeleteShader(vs);
        }
        return;
    }
    const GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, vs);
    gl_.AttachShader(program, fs);
    gl_.LinkProgram(program);
    // Attached shaders are only marked here; GL frees them when the program goes.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        gl_.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so an empty log still reads as a terminated string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        gl_.GetProgramInfoLog(program, length, nullptr, log.data());
        error_ = std::string("shader link failed: ") + log.data();
        gl_.DeleteProgram(program);
        return;
    }
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_) {
        gl_.DeleteProgram(program_);
    }
}

GLuint ShaderProgram::compile(GLenum stage, const char* source) {
    const GLuint shader = gl_.CreateShader(stage);
    const std::string text = sourceForContext(gl_, source);
    const char* lines = text.c_str();
    gl_.ShaderSource(shader, 1, &lines, nullptr);
    gl_.CompileShader(shader);
    GLint compiled = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        return shader;
    }
    GLint length = 0;
    gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    gl_.GetShaderInfoLog(shader, length, nullptr, log.data());
    error_ = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader failed: " + log.data();
    gl_.DeleteShader(shader);
    return 0;
}

// GL ignores values set at location -1, which is also what it returns for a name the linked
// program does not use.
GLint ShaderProgram::uniform(const char* name) const {
    return program_ ? gl_.GetUniformLocation(program_, name) : -1;
}

void ShaderProgram::use() const {
    gl_.UseProgram(program_);
}

} // namespace throng
