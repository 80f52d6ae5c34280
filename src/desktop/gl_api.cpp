/*
 * Gives the renderer one set of functions with a browser and a desktop version, picked at compile
 * time; GlHasBaseInstance is asked before GlDrawInstancesFrom is used, because in the browser that
 * draw does nothing.
 */
#include "desktop/gl_api.h"

namespace desktop {

#ifdef __EMSCRIPTEN__

const char* GlslPreamble() { return "#version 300 es\nprecision highp float;\nprecision highp int;\n"; }

bool GlHasBaseInstance() { return false; }

void GlDrawInstancesFrom(GLenum, GLsizei, GLenum, GLsizei, GLuint) {}

#else

const char* GlslPreamble() { return "#version 330 core\n"; }

bool GlHasBaseInstance() { return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance"); }

void GlDrawInstancesFrom(GLenum mode, GLsizei indexCount, GLenum indexType, GLsizei instances, GLuint firstInstance) {
  glDrawElementsInstancedBaseInstance(mode, indexCount, indexType, nullptr, instances, firstInstance);
}

#endif

}  // namespace desktop
