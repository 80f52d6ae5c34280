#include "web/web_gl_context.h"

#include <emscripten/html5.h>

#include "engine/core/log.h"

namespace web {

std::unique_ptr<GlContext> GlContext::Create(const std::string& canvasSelector, std::string* error) {
  std::unique_ptr<GlContext> c(new GlContext(canvasSelector));
  if (!c->make(error)) return nullptr;
  GlContext* raw = c.get();
  emscripten_set_webglcontextlost_callback(c->selector_.c_str(), raw, false, [](int, const void*, void* self) -> EM_BOOL {
    static_cast<GlContext*>(self)->lost_ = true;
    engine::Log::Error(
        "WebGL: the browser took the drawing context away; the game goes on and draws again when it is back");
    return EM_TRUE;  // tells the browser we will take it back when it comes
  });
  emscripten_set_webglcontextrestored_callback(c->selector_.c_str(), raw, false,
                                               [](int, const void*, void* self) -> EM_BOOL {
                                                 static_cast<GlContext*>(self)->restored_ = true;
                                                 return EM_TRUE;
                                               });
  return c;
}

GlContext::~GlContext() {
  emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, false, nullptr);
  emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, false, nullptr);
  if (handle_ > 0) emscripten_webgl_destroy_context(handle_);
}

bool GlContext::make(std::string* error) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 2;
  a.minorVersion = 0;
  // An opaque canvas: the page behind never shows through, and the compositor skips a blend.
  a.alpha = EM_FALSE;
  a.depth = EM_TRUE;
  a.stencil = EM_FALSE;
  // As the desktop's window: no multisampling (the UI's edges are shaded soft by the shader).
  a.antialias = EM_FALSE;
  a.premultipliedAlpha = EM_FALSE;
  a.preserveDrawingBuffer = EM_FALSE;
  a.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  a.failIfMajorPerformanceCaveat = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE h = emscripten_webgl_create_context(selector_.c_str(), &a);
  if (h <= 0) {
    *error = "this browser has no WebGL 2";
    return false;
  }
  handle_ = static_cast<int>(h);
  if (emscripten_webgl_make_context_current(h) != EMSCRIPTEN_RESULT_SUCCESS) {
    *error = "the WebGL 2 context cannot be used";
    return false;
  }
  return true;
}

bool GlContext::remake() {
  restored_ = false;
  // The browser hands back the same context object, empty. It is kept under its handle (making
  // a new one would drop every event handler on the canvas with the old): the renderer's
  // objects were deleted by name before this, which freed their names, and what it builds now
  // gets names of its own.
  if (emscripten_webgl_make_context_current(handle_) != EMSCRIPTEN_RESULT_SUCCESS) {
    engine::Log::Error("WebGL: the drawing context came back but cannot be used");
    return false;
  }
  lost_ = false;
  engine::Log::Info("WebGL: the drawing context is back; everything drawn is built again");
  return true;
}

}  // namespace web
