#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

bool takesPointer(const Component& c) { return c.isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(&c); }

std::vector<Ref<Component>> handlersOn(const GameObject& o) {
  std::vector<Ref<Component>> out;
  for (const auto& c : o.components())
    if (takesPointer(*c)) out.emplace_back(c.get());
  return out;
}

bool isRaycastTargetAt(const GameObject& o, glm::vec2 screen) {
  const RectTransform* rect = o.GetComponent<RectTransform>();
  if (!rect) return false;
  for (const Graphic* g : o.GetComponents<Graphic>())
    if (g->raycastTarget && g->isActiveAndEnabled()) return rect->screenRect().contains(screen);
  return false;
}

// Draw order is pre-order (parent, then children first to last), so the last hit is on top.
void topmostIn(GameObject& o, glm::vec2 screen, GameObject*& best) {
  if (!o.activeInHierarchy()) return;
  if (isRaycastTargetAt(o, screen)) best = &o;
  for (GameObject* child : o.children()) topmostIn(*child, screen, best);
}

}  // namespace

bool EventSystem::Press::alive() const {
  return std::any_of(handlers.begin(), handlers.end(), [](const Ref<Component>& h) { return bool(h); });
}

EventSystem::EventSystem(Engine& engine) : input_(engine.system<InputSystem>()) {}

void EventSystem::onInput() {
  // Copy: a click may load a scene, and the device layer may queue more while we dispatch.
  const std::vector<PointerInput> reports = input_.pointers();
  for (const PointerInput& p : reports) dispatch(p);
  // Copy: a listener may hide other controls, which then leave the list.
  const std::vector<PointerFrameListener*> listeners = frameListeners_;
  for (PointerFrameListener* l : listeners)
    if (std::find(frameListeners_.begin(), frameListeners_.end(), l) != frameListeners_.end()) l->OnPointerFrame();
}

void EventSystem::addFrameListener(PointerFrameListener* listener) {
  if (std::find(frameListeners_.begin(), frameListeners_.end(), listener) == frameListeners_.end())
    frameListeners_.push_back(listener);
}

void EventSystem::removeFrameListener(PointerFrameListener* listener) {
  frameListeners_.erase(std::remove(frameListeners_.begin(), frameListeners_.end(), listener), frameListeners_.end());
}

void EventSystem::dispatch(const PointerInput& p) {
  switch (p.phase) {
    case PointerPhase::Down: pointerDown(p.id, p.position); break;
    case PointerPhase::Move: pointerMove(p.id, p.position); break;
    case PointerPhase::Up: pointerUp(p.id, p.position); break;
  }
}

std::vector<Canvas*> EventSystem::canvasesTopFirst() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : Engine::current()->FindObjectsOfType<Canvas>()) {
    if (!c->isActiveAndEnabled()) continue;
    const GameObject* parent = c->gameObject().parent();
    // A canvas inside another is part of that one's drawing.
    if (parent && parent->GetComponentInParent<Canvas>()) continue;
    roots.push_back(c);
  }
  // Draw order: by sorting order, equal ones in creation order. The last drawn is the first hit.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::reverse(roots.begin(), roots.end());
  return roots;
}

RaycastHit EventSystem::raycast(glm::vec2 screen) const {
  RaycastHit hit;
  std::vector<Canvas*> canvases = canvasesTopFirst();
  for (Canvas* canvas : canvases) {
    topmostIn(canvas->gameObject(), screen, hit.graphic);
    if (hit.graphic) break;
  }
  for (GameObject* o = hit.graphic; o && !hit.target; o = o->parent())
    if (!handlersOn(*o).empty()) hit.target = o;
  return hit;
}

void EventSystem::pointerDown(int id, glm::vec2 screen) {
  // A second press of a finger that never lifted (a lost report): finish the first one here.
  if (presses_.count(id)) pointerUp(id, screen);
  GameObject* target = raycast(screen).target;
  if (!target) return;
  Press press;
  press.object = target;
  press.handlers = handlersOn(*target);
  press.pressPosition = press.last = screen;
  presses_[id] = press;

  PointerEvent e;
  e.pointerId = id;
  e.position = e.pressPosition = screen;
  e.pressed = target;
  e.inside = true;
  for (const Ref<Component>& h : press.handlers)
    if (h && h->isActiveAndEnabled()) h->OnPointerDown(e);
}

void EventSystem::pointerMove(int id, glm::vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;  // hovering, or a finger that pressed nothing
  if (!it->second.alive()) {
    presses_.erase(it);
    return;
  }
  PointerEvent e;
  e.pointerId = id;
  e.position = screen;
  e.pressPosition = it->second.pressPosition;
  e.delta = screen - it->second.last;
  e.pressed = it->second.object;
  e.inside = raycast(screen).target == it->second.object;
  it->second.last = screen;
  const std::vector<Ref<Component>> handlers = it->second.handlers;
  for (const Ref<Component>& h : handlers)
    if (h && h->isActiveAndEnabled()) h->OnDrag(e);
}

void EventSystem::pointerUp(int id, glm::vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  const Press press = it->second;
  presses_.erase(it);
  if (!press.alive()) return;
  PointerEvent e;
  e.pointerId = id;
  e.position = screen;
  e.pressPosition = press.pressPosition;
  e.delta = screen - press.last;
  e.pressed = press.object;
  e.inside = raycast(screen).target == press.object;
  // Handlers hidden since the press still hear the release (inside is then false), so nothing
  // they hold for the finger stays stuck; destroyed ones do not.
  for (const Ref<Component>& h : press.handlers)
    if (h) h->OnPointerUp(e);
}

GameObject* EventSystem::click(glm::vec2 screen) {
  pointerDown(kScriptPointer, screen);
  GameObject* pressed = pressedBy(kScriptPointer);
  pointerUp(kScriptPointer, screen);
  return pressed;
}

GameObject* EventSystem::pressedBy(int id) const {
  auto it = presses_.find(id);
  return it != presses_.end() && it->second.alive() ? it->second.object : nullptr;
}

}  // namespace engine
