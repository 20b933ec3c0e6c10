/*
 * Compiles two shader stages, links them and owns the resulting program. Construction never throws
 * on a GLSL error: program_ stays 0, error_ holds the driver's log, and the other methods cope
 * with that state.
 */
#include "engine/platform/ShaderProgram.hpp"

#include <vector>

namespace throng {

ShaderProgram::ShaderProgram(const GlApi& gl, const char* vertexSource, const char* fragmentSource)
    : gl_(gl) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped when the vertex stage fails, so error_ keeps that stage's message.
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
    // Shaders still attached are merely marked for deletion, and go when the program does.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        gl_.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        // The buffer has at least one zeroed char, so it reads as an empty string when the driver
        // has no log.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        gl_.GetProgramInfoLog(program, length, nullptr, log.data());
        error_ = std::string("shader link failed: ") + log.data();
        gl_.DeleteProgram(program);
        return;
    }
    // Set after a successful link, so ok() implies a usable program.
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_) {
        gl_.DeleteProgram(program_);
    }
}

// Returns 0 on failure, with the shader deleted and error_ set; otherwise the caller owns the
// shader.
GLuint ShaderProgram::compile(GLenum stage, const char* source) {
    const GLuint shader = gl_.CreateShader(stage);
    gl_.ShaderSource(shader, 1, &source, nullptr);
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

// Gives -1 without a program, as GL does for an unknown or unused name; glUniform calls ignore
// that location.
GLint ShaderProgram::uniform(const char* name) const {
    return program_ ? gl_.GetUniformLocation(program_, name) : -1;
}

void ShaderProgram::use() const {
    gl_.UseProgram(program_);
}

} // namespace throng
