#include "engine/ui/event_system.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render.h"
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

// Surfaces such as the thumb stick's zone and the touch pad: every handler reads the finger over time.
bool onlyReadsOverTime(const GameObject& o) {
  for (const Ref<Component>& h : handlersOn(o))
    if (!dynamic_cast<const PointerFrameListener*>(h.get())) return false;
  return true;
}

// Whether the flat volume, laid in its object's x/y plane like the 2D physics lays it, holds `p`.
bool volumeHolds(const Collider2D& c, glm::vec2 p) {
  const Transform& t = c.transform();
  const glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
  const float angle = std::atan2(x.y, x.x);
  const glm::vec3 scale3 = t.lossyScale();
  const glm::vec2 scale(std::abs(scale3.x), std::abs(scale3.y));
  const physics::Shape2D shape = c.shape2D();
  const glm::vec2 d = p - glm::vec2(t.position());
  // Into the volume's own axes, then out of its scale; the shape's centre is in those axes.
  const float cs = std::cos(angle), sn = std::sin(angle);
  const glm::vec2 local = glm::vec2(cs * d.x + sn * d.y, -sn * d.x + cs * d.y);
  if (shape.kind == physics::Shape2D::Kind::Circle) {
    const float r = shape.radius * std::max(scale.x, scale.y);
    const glm::vec2 centre = shape.center * scale;
    const glm::vec2 off = local - centre;
    return off.x * off.x + off.y * off.y <= r * r;
  }
  const glm::vec2 off = local - shape.center * scale;
  const glm::vec2 half = shape.halfExtents * scale;
  return std::abs(off.x) <= half.x && std::abs(off.y) <= half.y;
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

GameObject* EventSystem::worldRaycast(glm::vec2 screen) const {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screen);
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Collider2D* c : Engine::current()->FindObjectsOfType<Collider2D>()) {
    if (!c->isActiveAndEnabled() || handlersOn(c->gameObject()).empty()) continue;
    // The finger meets the volume's plane (z of its object) where the camera's ray crosses it.
    const float z = c->transform().position().z;
    if (std::abs(ray.direction.z) < 1e-6f) continue;
    const float distance = (z - ray.origin.z) / ray.direction.z;
    if (distance < 0 || !volumeHolds(*c, glm::vec2(ray.origin + ray.direction * distance))) continue;
    // Nearest first; among equals the later in the scene, which is drawn last.
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = &c->gameObject();
    }
  }
  return best;
}

GameObject* EventSystem::pressTarget(glm::vec2 screen) const {
  // Any picture on a canvas takes the press (a panel's backdrop shields the world behind it),
  // except a control that only reads the finger over time.
  const RaycastHit hit = raycast(screen);
  if (hit.graphic && !(hit.target && onlyReadsOverTime(*hit.target))) return hit.target;
  if (GameObject* world = worldRaycast(screen)) return world;
  return hit.target;
}

void EventSystem::pointerDown(int id, glm::vec2 screen) {
  // A second press of a finger that never lifted (a lost report): finish the first one here.
  if (presses_.count(id)) pointerUp(id, screen);
  GameObject* target = pressTarget(screen);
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
  e.inside = pressTarget(screen) == it->second.object;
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
  e.inside = pressTarget(screen) == press.object;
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
