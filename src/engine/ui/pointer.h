#pragma once
#include <glm/vec2.hpp>

namespace engine {

class Node;

// A finger (or the mouse) on the screen; positions in screen pixels, origin bottom left.
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0};
  glm::vec2 pressPosition{0};
  glm::vec2 delta{0};
  Node* pressed = nullptr;  // the object that received the press
  bool inside = false;      // on release: still over the pressed object
};

// Components that take the finger derive from this as well as from Component. The event system
// walks up from the touched picture to the nearest object with such a component and sends the
// press, the drags and the release there (the OnPointer… moments of Component).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
};

// Controls that turn a finger into values held over time (a thumb stick, a touch pad) register
// with the event system to be called once every frame, right after that frame's pointers have
// been dispatched and before any OnFrame, so every reader sees this frame's values.
class PointerFrameListener {
 public:
  virtual ~PointerFrameListener() = default;
  virtual void OnPointerFrame() = 0;
};

}  // namespace engine
