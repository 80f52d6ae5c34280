/*
 * Turns a vertex and a fragment source into one linked program, and hands back the driver's log
 * when a step fails. build sends both sources through compile, then links the results; the program
 * it keeps in id_ is what uniform lookups use and what the destructor deletes, so a GL context
 * must be current throughout.
 */
#include "desktop/gl_program.h"

#include <vector>

namespace desktop {
namespace {

GLuint compile(GLenum kind, const char* source, std::string* error) {
  const GLuint s = glCreateShader(kind);
  // The version line is the front's (gl_api.h); the sources are written in the common subset.
  const char* parts[2] = {GlslPreamble(), source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The spare zero byte keeps the log a terminated string even when the reported length is 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // GL only flags an attached shader here and frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(id_, length, nullptr, log.data());
    *error = std::string("shader link: ") + log.data();
    glDeleteProgram(id_);
    // Zero keeps the destructor from deleting the same name again.
    id_ = 0;
    return false;
  }
  return true;
}

}  // namespace desktop
