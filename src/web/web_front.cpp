/*
 * Ties the engine to the page's canvas: each frame matches the screen size, runs the engine and
 * draws once, either from the engine's render hook or straight after the engine's frame. Drawing
 * is skipped while the context is lost or no renderer exists, and render() itself rebuilds the
 * renderer once the browser has given the context back. Front owns everything through Impl, whose
 * address the hook holds, so the hook must be cleared before Impl goes.
 */
#include "web/web_front.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <functional>

#include "desktop/canvas_renderer.h"
#include "desktop/frame_overlay.h"
#include "desktop/scene_renderer.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "web/web_canvas.h"
#include "web/web_gl_context.h"
#include "web/web_input.h"

namespace web {
namespace {

// Everything the renderer made with one GL context: dropped and built again with the next.
struct Renderers {
  desktop::SceneRenderer scene;
  desktop::CanvasRenderer canvas;

  static std::unique_ptr<Renderers> Build(float textScale, std::string* error) {
    auto r = std::make_unique<Renderers>();
    // Both inits need the GL context current, so Build runs only after GlContext::Create or a
    // successful remake().
    if (!r->scene.init(error) || !r->canvas.init(error)) return nullptr;
    r->canvas.setTextScale(textScale);
    return r;
  }
};

}  // namespace

struct Front::Impl {
  engine::Engine& engine;
  // Members are destroyed in reverse order, and this order matters: input refers to canvas and
  // uses its selector when it unregisters, and renderers must go while gl still holds the context.
  Canvas canvas;
  std::unique_ptr<GlContext> gl;
  std::unique_ptr<Renderers> renderers;
  Input input;
  desktop::FrameOverlay overlay;
  bool drawing = false;
  float textScale = 1;
  long drawn = 0;
  // Negative until the first frame() ends, so no interval is reported without an earlier time to
  // measure from.
  double lastShown = -1;

  Impl(engine::Engine& e, const std::string& selector, std::unique_ptr<GlContext> context)
      : engine(e), canvas(selector), gl(std::move(context)), input(e.system<engine::InputSystem>(), canvas) {}

  void syncScreen() {
    canvas.fit();
    const glm::ivec2 size = canvas.drawableSize();
    engine::Screen::setSize(glm::vec2(std::max(size.x, 1), std::max(size.y, 1)));
  }

  // After a lost context came back: what the old one held is let go (its names mean nothing
  // now), the context is made anew, and the renderer builds everything again.
  void rebuildIfBack() {
    if (!gl->backPending()) return;
    renderers.reset();
    // On failure the context still counts as lost and renderers stays null, so render() draws
    // nothing until the browser reports another restore.
    if (!gl->remake()) return;
    std::string error;
    renderers = Renderers::Build(textScale, &error);
    if (!renderers) engine::Log::Error("WebGL: the renderer cannot start again: " + error);
  }

  void render() {
    rebuildIfBack();
    if (gl->lost() || !renderers) return;
    const glm::ivec2 size = canvas.drawableSize();
    renderers->scene.draw(engine, size);
    renderers->canvas.draw(engine, glm::vec2(size));
    if (overlay.shown) renderers->canvas.drawOverlay(overlay.text(), glm::vec2(size));
    // Counts only frames really drawn; the early return above leaves it alone.
    ++drawn;
  }
};

Front::Front(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<Front> Front::Open(engine::Engine& engine, const std::string& canvasSelector, std::string* error) {
  auto gl = GlContext::Create(canvasSelector, error);
  if (!gl) return nullptr;
  auto impl = std::make_unique<Impl>(engine, canvasSelector, std::move(gl));
  impl->renderers = Renderers::Build(impl->textScale, error);
  if (!impl->renderers) return nullptr;
  // The engine's screen size is set before the caller can run a first frame.
  impl->syncScreen();
  std::unique_ptr<Front> front(new Front(std::move(impl)));
  front->setDrawing(true);
  return front;
}

// The hook captured a raw Impl pointer, and the engine outlives this object's use of it, so it is
// cleared before impl_ is destroyed.
Front::~Front() { impl_->engine.setRenderHook(nullptr); }

void Front::setDrawing(bool on) {
  Impl* raw = impl_.get();
  impl_->drawing = on;
  impl_->engine.setRenderHook(on ? std::function<void()>([raw] { raw->render(); }) : nullptr);
}

void Front::frame(float dt) {
  impl_->syncScreen();
  if (impl_->input.takeOverlayToggle()) impl_->overlay.shown = !impl_->overlay.shown;
  impl_->engine.Frame(dt);
  // With the hook off, the engine's frame does not draw through it, so the drawing happens here
  // instead.
  if (!impl_->drawing) impl_->render();
  const double now = emscripten_get_now();
  // Milliseconds to seconds: 20 ms between two calls is passed on as 0.02. This is measured time,
  // independent of dt.
  if (impl_->lastShown >= 0) impl_->overlay.frameDone((now - impl_->lastShown) / 1000.0);
  impl_->lastShown = now;
}

void Front::draw() {
  impl_->syncScreen();
  impl_->render();
}

void Front::releaseInput() { impl_->input.releaseAll(); }

void Front::setTextScale(float scale) {
  // Kept even when there are no renderers, because rebuildIfBack() hands it to the next ones.
  impl_->textScale = scale;
  if (impl_->renderers) impl_->renderers->canvas.setTextScale(scale);
}

void Front::setKeyStandIns(std::map<engine::KeyName, engine::KeyName> standIns) {
  impl_->input.setStandIns(std::move(standIns));
}

glm::ivec2 Front::drawableSize() const { return impl_->canvas.drawableSize(); }

long Front::framesDrawn() const { return impl_->drawn; }

}  // namespace web
