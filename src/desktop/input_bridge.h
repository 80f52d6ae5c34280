#pragma once
// SDL's events → the engine's input queue and the application's life: the mouse is finger 0,
// touch fingers get ids from 1, keys go to the key queue (the thumb stick reads WASD and the
// arrows from there; Escape is the back key), window focus is foreground/background, and closing
// the window quits.
#include <cstdint>
#include <map>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

union SDL_Event;

namespace engine {
class InputSystem;
}

namespace desktop {

class InputBridge {
 public:
  explicit InputBridge(engine::InputSystem& input) : input_(input) {}

  // `drawable` is the drawable size in pixels; `pixelScale` maps window coordinates onto it.
  void handle(const SDL_Event& event, glm::ivec2 drawable, glm::vec2 pixelScale);
  bool closeRequested() const { return close_; }
  // F11 went down since the last call.
  bool takeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }
  // Keys the player chose for actions: each one stands in for the action's own key.
  void setStandIns(std::map<engine::KeyName, engine::KeyName> standIns) { standIns_ = std::move(standIns); }
  bool takeOverlayToggle() { return std::exchange(overlayToggle_, false); }
  // Whether the window has the keyboard (it has until it says it lost it).
  bool focused() const { return focused_; }

 private:
  int fingerId(std::int64_t sdlFinger, bool allocate);

  engine::InputSystem& input_;
  std::map<std::int64_t, int> fingers_;
  bool mouseDown_ = false;
  bool close_ = false;
  bool fullscreenToggle_ = false;
  bool overlayToggle_ = false;
  std::map<engine::KeyName, engine::KeyName> standIns_;
  std::map<std::int32_t, engine::KeyName> heldAs_;  // by SDL key code, what each held key went down as
  bool focused_ = true;
};

}  // namespace desktop
