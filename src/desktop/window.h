#pragma once
// The game's window with its OpenGL context: 3.3 core where the driver offers it (Mesa's
// llvmpipe does), else whatever context the driver gives, checked for the features we use. It
// wears the game's own icon (window_icon.h), and SDL's messages go to the game's log.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace desktop {

struct WindowSettings {
  glm::ivec2 size{1280, 720};
  bool vsync = true;
  bool fullscreen = false;  // the whole screen at its own resolution
  std::string title = "Kelvora";
};

enum class OpenFailure { None, NoDisplay, NoOpenGL };

class Window {
 public:
  // Null with a reason (and which kind of failure) when there is no display or no usable GL.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error, OpenFailure* failure);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  glm::ivec2 drawableSize() const;
  // Drawable pixels per window coordinate (2 on a high-density screen).
  glm::vec2 pixelScale() const;
  void swap();
  bool fullscreen() const;
  // The whole screen at the desktop's resolution, or back to the window at the size it had
  // when full screen began.
  void setFullscreen(bool on);
  // The window's size in screen coordinates; while on the whole screen, setting it sets the size
  // the window comes back at.
  glm::ivec2 size() const;
  void setSize(glm::ivec2 size);
  void setVsync(bool on);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  glm::ivec2 windowedSize_{0};
};

}  // namespace desktop
