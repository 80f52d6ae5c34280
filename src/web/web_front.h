#pragma once
// The web edition as its program sees it, like the desktop's session: the page's canvas with
// its WebGL 2 context showing the running engine, with the page's input attached. The renderer
// is the desktop's (GL ES 3.0 subset); when the browser takes the context away, the game goes on
// unseen, and when it gives it back every GL object is built again and drawing goes on.
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace web {

class Front {
 public:
  // Null with a one-line reason when the canvas has no WebGL 2 or the renderer cannot start.
  static std::unique_ptr<Front> Open(engine::Engine& engine, const std::string& canvasSelector, std::string* error);
  ~Front();
  Front(const Front&) = delete;
  Front& operator=(const Front&) = delete;

  // One engine frame of `dt` seconds; its render step draws into the canvas, which the browser
  // shows when the tick returns.
  void frame(float dt);
  // Frames a script advances between two of the page's ticks are never shown: they are not drawn.
  void setDrawing(bool on);
  // Draws what the engine holds now (after a script's line).
  void draw();
  // Lets go of every key and finger (the page stops hearing the devices for a while).
  void releaseInput();
  void setTextScale(float scale);
  void setKeyStandIns(std::map<engine::KeyName, engine::KeyName> standIns);
  glm::ivec2 drawableSize() const;
  // Frames drawn so far (the page's hook waits for the first).
  long framesDrawn() const;

  struct Impl;

 private:
  explicit Front(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace web
