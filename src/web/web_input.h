#pragma once
// The page's events → the engine's input queue, as the desktop's input bridge does for SDL's:
// the mouse is pointer 0, every touch held gets its own pointer from 1 (a thumb on the stick, one
// dragging the camera and one on a button at once), keys go to the key queue (WASD and the
// arrows drive the stick there; Escape is the back key). Touches and the keys the game uses do
// not reach the page (no scrolling, zooming or text selection while playing); the browser keeps
// its own shortcuts (anything with Ctrl, Alt or Cmd, and F11).
#include <map>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "web/web_key_map.h"

namespace engine {
class InputSystem;
}

namespace web {

class Canvas;

class Input {
 public:
  Input(engine::InputSystem& input, const Canvas& canvas);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Keys the player chose for actions: each one stands in for the action's own key.
  void setStandIns(std::map<engine::KeyName, engine::KeyName> standIns) { standIns_ = std::move(standIns); }
  // F3 went down since the last call (the frame figures, as on the desktop).
  bool takeOverlayToggle() { return std::exchange(overlayToggle_, false); }
  // Lets go of every key, touch and button: the page lost the keyboard, or the game stops
  // hearing the devices for a while.
  void releaseAll();

  // The browser's events, handed over by the callbacks in web_input.cpp.
  bool touch(int eventType, const void* event);
  bool mouse(int eventType, const void* event);
  bool key(int eventType, const void* event);

 private:
  engine::InputSystem& input_;
  const Canvas& canvas_;
  TouchIds touches_;
  // What each key held now went down as, by KeyboardEvent.code: a key lets go of what it pressed.
  std::map<std::string, engine::KeyName> heldKeys_;
  std::map<engine::KeyName, engine::KeyName> standIns_;
  bool mouseDown_ = false;
  bool overlayToggle_ = false;
};

}  // namespace web
