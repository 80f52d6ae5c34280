#include "desktop/gl_api.h"

#ifdef __EMSCRIPTEN__
#include "engine/core/log.h"
#endif

namespace desktop {

#ifdef __EMSCRIPTEN__

const char* GlslPreamble() { return "#version 300 es\nprecision highp float;\nprecision highp int;\n"; }

bool GlHasBaseInstance() { return false; }

// WebGL 2 has no such draw; the renderer asks GlHasBaseInstance() and points the instance
// attributes itself instead, so a call here is a renderer fault, said once in the log.
void GlDrawInstancesFrom(GLenum, GLsizei, GLenum, GLsizei, GLuint) {
  static bool told = false;
  if (!told) engine::Log::Error("renderer: a draw from a chosen first instance, which WebGL 2 has not; nothing drawn");
  told = true;
}

#else

const char* GlslPreamble() { return "#version 330 core\n"; }

bool GlHasBaseInstance() { return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance"); }

void GlDrawInstancesFrom(GLenum mode, GLsizei indexCount, GLenum indexType, GLsizei instances, GLuint firstInstance) {
  glDrawElementsInstancedBaseInstance(mode, indexCount, indexType, nullptr, instances, firstInstance);
}

#endif

}  // namespace desktop
