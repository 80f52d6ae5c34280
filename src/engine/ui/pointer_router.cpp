#include "engine/ui/pointer_router.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

bool takesPointer(const Component& c) { return c.isShownAndEnabled() && dynamic_cast<const PointerHandler*>(&c); }

std::vector<Ref<Component>> handlersOn(const Node& o) {
  std::vector<Ref<Component>> out;
  for (const auto& c : o.components())
    if (takesPointer(*c)) out.emplace_back(c.get());
  return out;
}

bool hasHandler(const Node& o) {
  for (const auto& c : o.components())
    if (takesPointer(*c)) return true;
  return false;
}

bool isRaycastTargetAt(const Node& o, glm::vec2 screen) {
  const LayoutRect* rect = o.Get<LayoutRect>();
  if (!rect) return false;
  // Asked for every node under every probe each frame: the components are walked, not collected.
  for (const auto& c : o.components()) {
    if (c->isDestroyed() || !c->type().isA(Graphic::StaticType())) continue;
    const auto& g = static_cast<const Graphic&>(*c);
    if (g.catchesPointer && g.isShownAndEnabled()) return rect->screenRect().contains(screen);
  }
  return false;
}

// Draw order is pre-order (parent, then children first to last), so the last hit is on top.
void topmostIn(Node& o, glm::vec2 screen, Node*& best) {
  if (!o.shownInTree()) return;
  if (isRaycastTargetAt(o, screen)) best = &o;
  for (Node* child : o.children()) topmostIn(*child, screen, best);
}

// Surfaces such as the thumb stick's zone and the touch pad: every handler reads the finger over time.
bool onlyReadsOverTime(const Node& o) {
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

bool PointerRouter::Press::alive() const {
  return std::any_of(handlers.begin(), handlers.end(), [](const Ref<Component>& h) { return bool(h); });
}

PointerRouter::PointerRouter(Engine& engine) : input_(engine.system<InputSystem>()) {}

void PointerRouter::onInput() {
  // Copy: a click may load a scene, and the device layer may queue more while we dispatch. The
  // copies live in buffers kept from frame to frame (taken out while in use, so a dispatch that
  // comes back here gets fresh ones), so a frame makes no allocation for them.
  std::vector<PointerInput> reports = std::move(reportsBuffer_);
  reports.assign(input_.pointers().begin(), input_.pointers().end());
  for (const PointerInput& p : reports) dispatch(p);
  reportsBuffer_ = std::move(reports);
  // Copy: a listener may hide other controls, which then leave the list.
  std::vector<PointerFrameListener*> listeners = std::move(listenersBuffer_);
  listeners.assign(frameListeners_.begin(), frameListeners_.end());
  for (PointerFrameListener* l : listeners)
    if (std::find(frameListeners_.begin(), frameListeners_.end(), l) != frameListeners_.end()) l->OnPointerFrame();
  listenersBuffer_ = std::move(listeners);
}

void PointerRouter::addFrameListener(PointerFrameListener* listener) {
  if (std::find(frameListeners_.begin(), frameListeners_.end(), listener) == frameListeners_.end())
    frameListeners_.push_back(listener);
}

void PointerRouter::removeFrameListener(PointerFrameListener* listener) {
  frameListeners_.erase(std::remove(frameListeners_.begin(), frameListeners_.end(), listener), frameListeners_.end());
}

void PointerRouter::dispatch(const PointerInput& p) {
  switch (p.phase) {
    case PointerPhase::Down: pointerDown(p.id, p.position); break;
    case PointerPhase::Move: pointerMove(p.id, p.position); break;
    case PointerPhase::Up: pointerUp(p.id, p.position); break;
  }
}

const std::vector<Canvas*>& PointerRouter::canvasesTopFirst() const {
  std::vector<Canvas*>& roots = topCanvases_;
  roots.clear();
  for (Component* component : Engine::current()->ComponentsOfType(Canvas::StaticType())) {
    auto* c = static_cast<Canvas*>(component);
    if (c->isDestroyed() || !c->node().shownInTree() || !c->isShownAndEnabled()) continue;
    const Node* parent = c->node().parent();
    // A canvas inside another is part of that one's drawing.
    if (parent && parent->GetAbove<Canvas>()) continue;
    roots.push_back(c);
  }
  // Draw order: by sorting order, equal ones in creation order. The last drawn is the first hit.
  Canvas::SortForDrawing(roots);
  std::reverse(roots.begin(), roots.end());
  return roots;
}

RayHit PointerRouter::raycast(glm::vec2 screen) const {
  RayHit hit;
  for (Canvas* canvas : canvasesTopFirst()) {
    topmostIn(canvas->node(), screen, hit.graphic);
    if (hit.graphic) break;
  }
  for (Node* o = hit.graphic; o && !hit.target; o = o->parent())
    if (hasHandler(*o)) hit.target = o;
  return hit;
}

Node* PointerRouter::worldRaycast(glm::vec2 screen) const {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenRay(screen);
  Node* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Collider2D* c : Engine::current()->FindComponents<Collider2D>()) {
    if (!c->isShownAndEnabled() || !hasHandler(c->node())) continue;
    // The finger meets the volume's plane (z of its object) where the camera's ray crosses it.
    const float z = c->transform().position().z;
    if (std::abs(ray.direction.z) < 1e-6f) continue;
    const float distance = (z - ray.origin.z) / ray.direction.z;
    if (distance < 0 || !volumeHolds(*c, glm::vec2(ray.origin + ray.direction * distance))) continue;
    // Nearest first; among equals the later in the scene, which is drawn last.
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = &c->node();
    }
  }
  return best;
}

Node* PointerRouter::pressTarget(glm::vec2 screen) const {
  // Any picture on a canvas takes the press (a panel's backdrop shields the world behind it),
  // except a control that only reads the finger over time.
  const RayHit hit = raycast(screen);
  if (hit.graphic && !(hit.target && onlyReadsOverTime(*hit.target))) return hit.target;
  if (Node* world = worldRaycast(screen)) return world;
  return hit.target;
}

bool PointerRouter::uncovered(const Node& o) const {
  if (!o.shownInTree()) return false;
  const LayoutRect* rect = o.Get<LayoutRect>();
  if (!rect || !o.GetAbove<Canvas>()) return false;
  const ScreenRect r = rect->screenRect();
  if (r.size().x <= 0 || r.size().y <= 0) return false;
  return raycast(r.center()).target == &o;
}

bool PointerRouter::hasUncoveredFrameListener() const {
  for (PointerFrameListener* l : frameListeners_)
    if (const auto* c = dynamic_cast<const Component*>(l); c && uncovered(c->node())) return true;
  return false;
}

void PointerRouter::pointerDown(int id, glm::vec2 screen) {
  // A second press of a finger that never lifted (a lost report): finish the first one here.
  if (presses_.count(id)) pointerUp(id, screen);
  Node* target = pressTarget(screen);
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
    if (h && h->isShownAndEnabled()) h->OnPress(e);
}

void PointerRouter::pointerMove(int id, glm::vec2 screen) {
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
    if (h && h->isShownAndEnabled()) h->OnPressMove(e);
}

void PointerRouter::pointerUp(int id, glm::vec2 screen) {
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
    if (h) h->OnRelease(e);
}

Node* PointerRouter::click(glm::vec2 screen) {
  pointerDown(kScriptPointer, screen);
  Node* pressed = pressedBy(kScriptPointer);
  pointerUp(kScriptPointer, screen);
  return pressed;
}

Node* PointerRouter::pressedBy(int id) const {
  auto it = presses_.find(id);
  return it != presses_.end() && it->second.alive() ? it->second.object : nullptr;
}

}  // namespace engine
