#include "app/headless/drag_gesture.h"

#include <cmath>

#include "app/headless/script_runner.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_router.h"

namespace app {

namespace {

bool OnScreen(glm::vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= engine::Screen::width() && p.y <= engine::Screen::height();
}

// Whether a press that lands on `target` is a press on `object` (a canvas press goes to the
// nearest ancestor with a handler).
bool Reaches(const engine::Node* target, const engine::Node& object) {
  for (const engine::Node* o = &object; o; o = o->parent())
    if (o == target) return true;
  return false;
}

}  // namespace

std::optional<glm::vec2> ScreenPointOf(const engine::Node& object) {
  if (auto* rect = object.Get<engine::LayoutRect>(); rect && object.GetAbove<engine::Canvas>()) {
    const glm::vec2 c = rect->screenRect().center();
    return OnScreen(c) ? std::optional(c) : std::nullopt;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  const glm::vec3 s = camera->WorldToScreen(object.transform().position());
  if (s.z < 0 || !OnScreen(glm::vec2(s))) return std::nullopt;
  return glm::vec2(s);
}

DragGesture::DragGesture(glm::vec2 from, glm::vec2 to, int slideFrames)
    : from_(from), to_(to), slideFrames_(slideFrames < 1 ? 1 : slideFrames) {}

void DragGesture::queueNext(engine::InputSystem& input) {
  if (done()) return;
  if (step_ == 0) {
    input.queuePointer(kFinger, engine::PointerPhase::Down, from_);
  } else if (step_ <= slideFrames_) {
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
    if (!object->shownInTree()) throw ScriptError{"\"" + a[0] + "\" is hidden: the player cannot touch it now"};
    const std::optional<glm::vec2> from = ScreenPointOf(*object);
    if (!from) throw ScriptError{"\"" + a[0] + "\" is not on the screen"};
    // A finger presses whatever lies on top there; refuse before touching anything if that is not the object.
    auto& events = r.engine().system<engine::PointerRouter>();
    engine::Node* target = events.pressTarget(*from);
    if (!target || !Reaches(target, *object)) {
      const engine::Node* cover = events.raycast(*from).graphic;
      if (cover && !Reaches(cover, *object)) throw ScriptError{"\"" + a[0] + "\" is covered by \"" + cover->path() + "\""};
      throw ScriptError{"a press on \"" + a[0] + "\" reaches " + (target ? "\"" + target->path() + "\"" : std::string("nothing"))};
    }
    DragGesture gesture(*from, to);
    auto& input = r.engine().system<engine::InputSystem>();
    while (!gesture.done()) {
      gesture.queueNext(input);
      r.advanceFrames(1);
    }
    r.emit({{"drag", a[0]}, {"from", {std::round(from->x), std::round(from->y)}}, {"to", {to.x, to.y}}});
  });
}

}  // namespace app
