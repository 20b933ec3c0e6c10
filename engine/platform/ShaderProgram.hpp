#pragma once
#include "engine/platform/GlApi.hpp"

#include <string>

namespace throng {

// One linked GLSL program. Compile and link errors come back as text for the log.
class ShaderProgram {
  public:
    ShaderProgram(const GlApi& gl, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const;
    void use() const;

  private:
    GLuint compile(GLenum stage, const char* source);

    const GlApi& gl_;
    GLuint program_ = 0;
    std::string error_;
};

} // namespace throng
