#include "desktop/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "desktop/window_icon.h"
#include "engine/core/log.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEL_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KEL_LEAK_CHECKED 1
#endif

#ifdef KEL_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace desktop {

namespace {

// Leak-checked builds only: the GL driver and the window-system libraries SDL loads at run time
// are unloaded again before the leak check runs at exit, and the memory they keep would be
// reported against an unknown module, so it could not be let off by the library's name. Marking
// every library loaded so far as never unloaded keeps their names in the report.
void KeepLoadedLibrariesForTheLeakReport() {
#ifdef KEL_LEAK_CHECKED
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

// SDL's own messages (its video and audio drivers' notes) join the game's log instead of the
// terminal: a player sees them with --log, like the game's own lines.
void LogFromSdl(void*, int, SDL_LogPriority priority, const char* message) {
  const std::string line = std::string("SDL: ") + (message ? message : "");
  if (priority >= SDL_LOG_PRIORITY_ERROR)
    engine::Log::Error(line);
  else
    engine::Log::Info(line);
}

void SetIcon(SDL_Window* window) {
  constexpr int kSize = 64;
  std::vector<std::uint8_t> pixels = PaintWindowIcon(kSize);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    engine::Log::Error(std::string("Window icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);  // SDL copies the pixels
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error, OpenFailure* failure) {
  *failure = OpenFailure::None;
  SDL_LogSetOutputFunction(LogFromSdl, nullptr);
  // Touch screens report fingers; the mouse events SDL would fake from them would be a second finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !(asked && *asked)) {
    *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    *failure = OpenFailure::NoDisplay;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("no display: ") + SDL_GetError();
    *failure = OpenFailure::NoDisplay;
    return nullptr;
  }
  // Without a display SDL falls back to drivers that draw into nothing (offscreen, dummy): the
  // game would run unseen. Those are used only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    *error = std::string("no display (SDL found only its \"") + driver + "\" driver)";
    *failure = OpenFailure::NoDisplay;
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  auto create = [&](bool core) {
    SDL_GL_ResetAttributes();
    if (core) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.size.x, settings.size.y,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                      (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!w->window_) return false;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) return true;
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    return false;
  };
  if (!create(true)) {
    engine::Log::Info(std::string("OpenGL 3.3 core not offered (") + SDL_GetError() +
                      "); trying the driver's default context");
    if (!create(false)) {
      *error = std::string("cannot open an OpenGL window: ") + SDL_GetError();
      *failure = OpenFailure::NoOpenGL;
      return nullptr;
    }
  }
  // Our shaders are GLSL 3.30 with vertex array objects: a default context must still offer them.
  if (epoxy_gl_version() < 33 && !epoxy_has_gl_extension("GL_ARB_vertex_array_object")) {
    *error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
             " is too old (3.3 needed)";
    *failure = OpenFailure::NoOpenGL;
    return nullptr;
  }
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  SetIcon(w->window_);
  w->windowedSize_ = settings.size;
  KeepLoadedLibrariesForTheLeakReport();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::vec2 Window::pixelScale() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::ivec2 d = drawableSize();
  return {ww > 0 ? static_cast<float>(d.x) / static_cast<float>(ww) : 1.0f,
          wh > 0 ? static_cast<float>(d.y) / static_cast<float>(wh) : 1.0f};
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  // The size the player last gave the window, so that leaving full screen brings it back
  // whatever the window system remembers (some forget a resize made just before).
  if (on) windowedSize_ = size();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Error(std::string("Cannot switch full screen ") + (on ? "on" : "off") + ": " + SDL_GetError());
    return;
  }
  if (!on && windowedSize_.x > 0 && windowedSize_.y > 0 && size() != windowedSize_) setSize(windowedSize_);
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::setSize(glm::ivec2 size) {
  if (fullscreen()) {
    windowedSize_ = size;  // for when full screen ends
    return;
  }
  SDL_SetWindowSize(window_, size.x, size.y);
}

void Window::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

}  // namespace desktop
