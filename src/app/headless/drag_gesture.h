#pragma once
// A finger that presses a point, slides to another over some frames and lifts: the `drag PATH X Y`
// verb and the autopilot's puzzle moves. Reports go through the input queue, so each lands in the
// next frame's input phase like a device's would.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/headless/finger.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace app {

class ScriptRunner;

class DragGesture {
 public:
  static constexpr int kFinger = 7;
  static constexpr int kSlideFrames = 20;

  DragGesture() = default;
  DragGesture(glm::vec2 from, glm::vec2 to, int slideFrames = kSlideFrames);

  bool done() const { return step_ > slideFrames_ + 1; }
  // Queues the report for the coming frame: the press, then the slide, then the release.
  void queueNext(engine::InputSystem& input);

 private:
  glm::vec2 from_{0}, to_{0};
  int slideFrames_ = 0;
  int step_ = 0;
};

// `drag PATH X Y`.
void AddDragVerb(ScriptRunner& runner);

}  // namespace app
