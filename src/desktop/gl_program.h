#pragma once
// A linked GLSL program and its uniform locations, looked up once.
#include <string>

#include "desktop/gl_api.h"

namespace desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the driver's log in `error`.
  bool build(const char* vertexSource, const char* fragmentSource, std::string* error);
  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace desktop
