/*
 * Runs an engine in a desktop window, from opening the window and choosing a sound output to
 * showing finished pictures. Polling passes SDL events and controller state to the engine's input,
 * and frame() then brings the screen size up to date, runs the engine and swaps the buffers.
 * Drawing normally happens through a render hook given to the engine; with the hook off, frame()
 * draws by itself once the engine is done. Both ways use the same Impl, which the hook reaches by
 * raw pointer, so the destructor clears the hook before Impl goes.
 */
#include "desktop/session.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iostream>

#include "desktop/audio_mixer.h"
#include "desktop/canvas_renderer.h"
#include "desktop/frame_overlay.h"
#include "desktop/gamepads.h"
#include "desktop/input_bridge.h"
#include "desktop/scene_renderer.h"
#include "desktop/silent_audio.h"
#include "desktop/window.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "platform/app/application.h"

namespace desktop {

struct Session::Impl {
  engine::Engine& engine;
  // Declared before the renderers, so it is destroyed after them.
  std::unique_ptr<Window> window;
  SceneRenderer scene;
  CanvasRenderer canvas;
  InputBridge input;
  Gamepads gamepads;
  PadMapper pad;
  // Null when playing silently, so each use checks it first.
  MixerAudio* mixer = nullptr;  // owned by the engine's audio slot
  Uint64 lastTick = 0;
  // Kept apart from lastTick: this one times shown frames for the overlay, the other the step
  // realDelta() returns.
  Uint64 lastShown = 0;
  bool drawing = false;
  FrameOverlay overlay;

  Impl(engine::Engine& e, std::unique_ptr<Window> w)
      : engine(e), window(std::move(w)), input(e.system<engine::InputSystem>()), pad(e.system<engine::InputSystem>()) {}

  // Gives the engine at least 1 by 1 pixel, so a drawable of 800 by 0 becomes 800 by 1 and layout
  // never sees a zero size.
  void syncScreen() {
    const glm::ivec2 size = window->drawableSize();
    engine::Screen::setSize(glm::vec2(std::max(size.x, 1), std::max(size.y, 1)));
  }

  // The order matters: the scene clears the viewport, so the canvas must follow it, and the
  // overlay goes on top of both.
  void render() {
    const glm::ivec2 size = window->drawableSize();
    scene.draw(engine, size);
    canvas.draw(engine, glm::vec2(size));
    if (overlay.shown) canvas.drawOverlay(overlay.text(), glm::vec2(size));
  }
};

Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<Session> Session::Open(engine::Engine& engine, const SessionSettings& settings, std::string* error,
                                       SessionFailure* failure) {
  *failure = SessionFailure::None;
  WindowSettings ws;
  ws.size = settings.size;
  ws.vsync = settings.vsync;
  ws.fullscreen = settings.fullscreen;
  OpenFailure wf = OpenFailure::None;
  auto window = Window::Open(ws, error, &wf);
  // Only a missing display is told apart; any other failure to open the window is reported as
  // NoOpenGL.
  if (!window) {
    *failure = wf == OpenFailure::NoDisplay ? SessionFailure::NoDisplay : SessionFailure::NoOpenGL;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(engine, std::move(window));
  // Needs the window opened above. If the scene fails, the canvas is not tried, and neither the
  // audio slot nor the render hook has been set yet.
  if (!impl->scene.init(error) || !impl->canvas.init(error)) {
    *failure = SessionFailure::Renderer;
    return nullptr;
  }
  if (settings.sound) {
    std::string audioError;
    if (auto mixer = MixerAudio::Open(&audioError)) {
      // The plain pointer is taken before the move, which leaves the local one null.
      impl->mixer = mixer.get();
      engine::SetAudioBackend(std::move(mixer));
    } else {
      std::cerr << "kelvora: no audio device (" << audioError << "); playing without sound\n";
      engine::SetAudioBackend(std::make_unique<SilentAudio>());
    }
  } else {
    engine::SetAudioBackend(std::make_unique<SilentAudio>());
  }
  impl->scene.setHideUnseen(settings.hideUnseen);
  impl->scene.setLean(settings.leanDrawing);
  impl->syncScreen();
  auto session = std::unique_ptr<Session>(new Session(std::move(impl)));
  session->setDrawing(true);
  return session;
}

Session::~Session() {
  // The hook holds a raw pointer to Impl, which is destroyed right after this body.
  impl_->engine.setRenderHook(nullptr);
  // The mixer closes while SDL is still up; whatever plays after us is not heard.
  engine::SetAudioBackend(std::make_unique<SilentAudio>());
}

bool Session::pollEvents() {
  const glm::ivec2 drawable = impl_->window->drawableSize();
  const glm::vec2 scale = impl_->window->pixelScale();
  SDL_Event e;
  // Controllers get each event first; only those they don't handle reach the keyboard and pointer
  // input.
  while (SDL_PollEvent(&e))
    if (!impl_->gamepads.handle(e)) impl_->input.handle(e, drawable, scale);
  if (impl_->input.takeFullscreenToggle()) setFullscreen(!fullscreen());
  if (impl_->input.takeOverlayToggle()) impl_->overlay.shown = !impl_->overlay.shown;
  // Controllers are read once a frame, and only while the window has the keyboard: a player
  // playing something else must not walk the mother about.
  if (impl_->input.focused())
    impl_->pad.apply(impl_->gamepads.read());
  else
    impl_->pad.release();
  return !impl_->input.closeRequested() && !platform::Application::quitRequested();
}

void Session::setDrawing(bool on) {
  Impl* raw = impl_.get();
  impl_->drawing = on;
  // Captures Impl rather than the Session. With the hook off, engine frames run outside frame()
  // draw nothing.
  impl_->engine.setRenderHook(on ? std::function<void()>([raw] { raw->render(); }) : nullptr);
}

// Gathers system events into SDL's queue without handling them; they wait there for pollEvents().
void Session::pumpEvents() { SDL_PumpEvents(); }

void Session::sendFocusChange(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(impl_->window->sdl());
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  // Goes through the queue like a real focus change, so the poll below also handles whatever was
  // already waiting.
  SDL_PushEvent(&e);
  pollEvents();
}

void Session::frame(float dt, platform::http::Image* capture) {
  // Comes before the engine's frame so that it runs with the current drawable size.
  impl_->syncScreen();
  if (impl_->mixer) impl_->mixer->refresh();
  impl_->engine.Frame(dt);
  if (!impl_->drawing) impl_->render();  // a frame of its own is always shown
  // Read before the swap, since the back buffer's contents are undefined after it.
  if (capture) {
    const glm::ivec2 size = impl_->window->drawableSize();
    capture->width = size.x;
    capture->height = size.y;
    capture->rgba.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0);
    std::vector<std::uint8_t> rows(capture->rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; pictures are stored top row first, and opaque.
    const size_t stride = static_cast<size_t>(size.x) * 4;
    // For a picture 2 wide and 3 high the stride is 8, so row 0 is copied from byte 16, the last
    // row read.
    for (int y = 0; y < size.y; ++y)
      std::memcpy(&capture->rgba[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(size.y - 1 - y) * stride],
                  stride);
    for (size_t i = 3; i < capture->rgba.size(); i += 4) capture->rgba[i] = 255;
  }
  impl_->window->swap();
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first frame has no earlier one to measure from. Later times run from swap to swap, and so
  // include any wait for vsync.
  if (impl_->lastShown != 0)
    impl_->overlay.frameDone(static_cast<double>(now - impl_->lastShown) /
                             static_cast<double>(SDL_GetPerformanceFrequency()));
  impl_->lastShown = now;
}

glm::ivec2 Session::windowSize() const { return impl_->window->size(); }

void Session::setVsync(bool on) { impl_->window->setVsync(on); }
// Does nothing when there is no mixer; the values are not kept for later.
void Session::setVolumes(float music, float effects) {
  if (impl_->mixer) impl_->mixer->setGains(music, effects);
}
void Session::setTextScale(float scale) { impl_->canvas.setTextScale(scale); }
void Session::setKeyStandIns(std::map<engine::KeyName, engine::KeyName> standIns) {
  impl_->input.setStandIns(std::move(standIns));
}

bool Session::overlayShown() const { return impl_->overlay.shown; }
void Session::setOverlayShown(bool on) { impl_->overlay.shown = on; }

float Session::realDelta() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 last = impl_->lastTick;
  impl_->lastTick = now;
  if (last == 0) return 1.0f / 60.0f;
  const double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
  // Caps the step after a stall: half a second away still advances the game by only 0.1 s. The
  // first call, with nothing to measure from, gives 1/60 s.
  return static_cast<float>(std::clamp(seconds, 0.0, 0.1));
}

glm::ivec2 Session::drawableSize() const { return impl_->window->drawableSize(); }

bool Session::fullscreen() const { return impl_->window->fullscreen(); }

void Session::setFullscreen(bool on) {
  impl_->window->setFullscreen(on);
  // The screen's new size now, not a frame late: the layout and the pointer's mapping follow it.
  SDL_PumpEvents();
  impl_->syncScreen();
}

void Session::setWindowSize(glm::ivec2 size) {
  impl_->window->setSize(size);
  SDL_PumpEvents();
  impl_->syncScreen();
}

}  // namespace desktop
