/*
 * Turns a press, a straight slide and a lift into one queued pointer report per frame, and offers
 * that to scripts as a verb. The gesture does not advance frames itself; its caller runs one after
 * each report, as the verb's loop does. The verb makes its checks before the first report, so a
 * refused drag queues nothing.
 */
#include "app/headless/drag_gesture.h"

#include <cmath>

#include "app/headless/script_runner.h"
#include "engine/input/input.h"

namespace app {

// A count below 1 becomes 1, so a move always comes between press and release.
DragGesture::DragGesture(glm::vec2 from, glm::vec2 to, int slideFrames)
    : from_(from), to_(to), slideFrames_(slideFrames < 1 ? 1 : slideFrames) {}

void DragGesture::queueNext(engine::InputSystem& input) {
  if (done()) return;
  if (step_ == 0) {
    input.queuePointer(kFinger, engine::PointerPhase::Down, from_);
  } else if (step_ <= slideFrames_) {
    // The share of the way covered: with 20 slide frames, step 5 gives 0.25 and step 20 gives 1,
    // so the finger is at the end point before the next step lifts it.
    const float t = static_cast<float>(step_) / static_cast<float>(slideFrames_);
    input.queuePointer(kFinger, engine::PointerPhase::Move, from_ + (to_ - from_) * t);
  } else {
    input.queuePointer(kFinger, engine::PointerPhase::Up, to_);
  }
  ++step_;
}

void AddDragVerb(ScriptRunner& runner) {
  static const char* kUsage = "drag PATH X Y";
  runner.addVerb("drag", kUsage, [](ScriptRunner& r, const ScriptRunner::Args& a) {
    ScriptRunner::expectCount(a, 3, kUsage);
    const glm::vec2 to(ScriptRunner::number(a[1], "X"), ScriptRunner::number(a[2], "Y"));
    if (!OnScreen(to))
      throw ScriptError{"X Y must lie on the screen (0..width, 0..height in pixels, origin bottom left)"};
    engine::Node* object = r.object(a[0]);
    // A finger presses whatever lies on top there; refuse before touching anything if that is not the object.
    glm::vec2 from{0};
    if (std::string why = WhyAFingerCannotPress(r.engine(), *object, a[0], &from); !why.empty()) throw ScriptError{why};
    DragGesture gesture(from, to);
    auto& input = r.engine().system<engine::InputSystem>();
    while (!gesture.done()) {
      gesture.queueNext(input);
      r.advanceFrames(1);
    }
    r.emit({{"drag", a[0]}, {"from", {std::round(from.x), std::round(from.y)}}, {"to", {to.x, to.y}}});
  });
}

}  // namespace app
