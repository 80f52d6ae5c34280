#pragma once
// The desktop edition as the executable sees it: a window showing the running engine, with
// sound and input devices attached. Open it before the game starts, so the first scene's music
// already plays through the mixer; it plugs into the engine's render step, audio back end and
// input queue, and unplugs when it goes. No SDL or GL type shows here.
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "platform/http/image.h"

namespace desktop {

struct SessionSettings {
  glm::ivec2 size{1280, 720};  // window size in screen coordinates
  bool vsync = true;
  bool sound = true;
  bool fullscreen = false;
  // Parts the scene's sight cells hide are not drawn (off: only the view's bounds cull; the
  // benchmarks' reference).
  bool hideUnseen = true;
  // The draw work is cut where the picture stays the same (off: drawn as before; the benchmarks'
  // reference).
  bool leanDrawing = true;
};

enum class SessionFailure { None, NoDisplay, NoOpenGL, Renderer };

class Session {
 public:
  // Null with a one-line reason when the window or the renderer cannot start. Without an audio
  // device the session still opens and the game plays silent (one line on standard error, and
  // none of the sound libraries' own).
  static std::unique_ptr<Session> Open(engine::Engine& engine, const SessionSettings& settings, std::string* error,
                                       SessionFailure* failure);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Hands the window's pending events to the engine. False once the window was closed or the
  // game asked to quit.
  bool pollEvents();
  // One engine frame of `dt` seconds (its render step draws) shown in the window. With
  // `capture`, the finished picture is copied there (top row first) before it is shown.
  void frame(float dt, platform::http::Image* capture = nullptr);
  // Seconds of real time since the previous call (the first call: one 60th), at most 0.1 so a
  // stall does not turn into a leap.
  float realDelta();
  // Frames advanced outside frame() (a staging script) are never shown, so they are not drawn:
  // GL work that no swap ever presents only queues up in the driver, tens of megabytes a second
  // under Mesa. Off until switched on again; frame() itself still draws.
  void setDrawing(bool on);
  // Keeps the window answering the window system while frames run without drawing. What the
  // player does meanwhile waits in the queue for the next pollEvents.
  void pumpEvents();
  // Puts a focus change on the window's event queue, as the window system would, and hands the
  // queue to the engine: a staging script's way to test what losing the focus does.
  void sendFocusChange(bool gained);
  glm::ivec2 drawableSize() const;
  // What F11 does, and what a staging script may ask for: the whole screen and back, and the
  // window's size in screen coordinates (kept for the return while on the whole screen).
  bool fullscreen() const;
  void setFullscreen(bool on);
  void setWindowSize(glm::ivec2 size);
  glm::ivec2 windowSize() const;
  // What F3 does: the frame-rate figures over the game.
  bool overlayShown() const;
  void setOverlayShown(bool on);
  // The player's settings that live in the session (see app/desktop/follow_settings.h).
  void setVsync(bool on);
  void setVolumes(float music, float effects);
  void setTextScale(float scale);
  void setKeyStandIns(std::map<engine::KeyName, engine::KeyName> standIns);

  struct Impl;

 private:
  explicit Session(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
