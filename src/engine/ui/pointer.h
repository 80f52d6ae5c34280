#pragma once
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// A finger (or the mouse) on the screen; positions in screen pixels, origin bottom left.
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0};
  glm::vec2 pressPosition{0};
  glm::vec2 delta{0};
  GameObject* pressed = nullptr;  // the object that received the press
  bool inside = false;            // on release: still over the pressed object
};

}  // namespace engine
