/*
 * Works out where a finger would touch an object, whether a press there would reach it, and if so
 * taps it. Each step rests on the one before: a shown object gives a screen point, the pointer
 * router tells what a press at that point hits, and only then is the click sent. Refusals come
 * back as readable text; an empty string means success.
 */
#include "app/headless/finger.h"

#include "engine/ui/pointer_router.h"

namespace app {

namespace {

// Whether a press that lands on `target` is a press on `object` (a canvas press goes to the
// nearest ancestor with a handler).
bool Reaches(const engine::Node* target, const engine::Node& object) {
  for (const engine::Node* o = &object; o; o = o->parent())
    if (o == target) return true;
  return false;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

bool OnScreen(glm::vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= engine::Screen::width() && p.y <= engine::Screen::height();
}

std::optional<glm::vec2> ScreenPointOf(const engine::Node& object) {
  // A canvas object is judged by its centre alone: with that off screen there is no point, even if
  // an edge still shows.
  if (auto* rect = object.Get<engine::LayoutRect>(); rect && object.GetAbove<engine::Canvas>()) {
    const glm::vec2 c = rect->screenRect().center();
    return OnScreen(c) ? std::optional(c) : std::nullopt;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  const glm::vec3 s = camera->WorldToScreen(object.transform().position());
  // A point behind the camera can still project to x and y within the screen, so depth is tested
  // too.
  if (s.z < 0 || !OnScreen(glm::vec2(s))) return std::nullopt;
  return glm::vec2(s);
}

std::string WhyAPressMisses(engine::Engine& engine, const engine::Node& object, glm::vec2 point, const std::string& name) {
  auto& router = engine.system<engine::PointerRouter>();
  engine::Node* target = router.pressTarget(point);
  if (target && Reaches(target, object)) return "";
  // The press has already failed here; the raycast only chooses the wording, naming a cover unless
  // it is the object or its ancestor.
  const engine::Node* cover = router.raycast(point).graphic;
  if (cover && !Reaches(cover, object)) return Quoted(name) + " is covered by " + Quoted(cover->path());
  return "a press on " + Quoted(name) + " reaches " + (target ? Quoted(target->path()) : std::string("nothing"));
}

std::string WhyAFingerCannotPress(engine::Engine& engine, const engine::Node& object, const std::string& name,
                                  glm::vec2* point) {
  if (!object.shownInTree()) return Quoted(name) + " is hidden: the player cannot touch it now";
  const std::optional<glm::vec2> at = ScreenPointOf(object);
  if (!at) return Quoted(name) + " is not on the screen";
  if (std::string why = WhyAPressMisses(engine, object, *at, name); !why.empty()) return why;
  // Written only on success, so a caller's point is untouched after a refusal.
  if (point) *point = *at;
  return "";
}

std::string TapAsAFinger(engine::Engine& engine, engine::Node& object, const std::string& name) {
  auto* button = object.Get<engine::Button>();
  if (!button) return Quoted(name) + " is not a button";
  if (!object.shownInTree()) return Quoted(name) + " is not active";
  if (!button->interactable) return Quoted(name) + " is not interactable";
  glm::vec2 point{0};
  if (std::string why = WhyAFingerCannotPress(engine, object, name, &point); !why.empty()) return why;
  engine.system<engine::PointerRouter>().click(point);
  return "";
}

}  // namespace app
