#pragma once
// A linked GLSL program with its uniform locations looked up once.

#include "Gl.h"

#include <string>

namespace eng {

class GlShader {
  public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles and links; on failure logs the compiler's text under `name` and returns false.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    /// Location of a uniform, -1 when the program has none of that name.
    GLint uniform(const char* name) const;
    void use() const { glUseProgram(program_); }
    GLuint program() const { return program_; }

  private:
    GLuint program_ = 0;
};

} // namespace eng
