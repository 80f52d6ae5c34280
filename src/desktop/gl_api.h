#pragma once
// The OpenGL the renderer draws with: the OpenGL ES 3.0 / WebGL 2 subset, so one renderer serves
// the desktop (a 3.3 core context, reached through epoxy) and the browser (Emscripten's GLES 3
// headers over WebGL 2). Only what the two have in common is called; the one desktop extra the
// renderer may use (instances drawn from any place in their buffer) goes through here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace desktop {

// The first lines of every shader: GLSL 3.30 on the desktop, GLSL ES 3.00 in the browser, with
// high precision throughout (the desktop has no other).
const char* GlslPreamble();

// Whether draws may start at any instance of the bound instance buffer (GL 4.2 or
// ARB_base_instance); WebGL 2 has no such draw.
bool GlHasBaseInstance();

// glDrawElementsInstancedBaseInstance where GlHasBaseInstance(); never called elsewhere.
void GlDrawInstancesFrom(GLenum mode, GLsizei indexCount, GLenum indexType, GLsizei instances, GLuint firstInstance);

}  // namespace desktop
