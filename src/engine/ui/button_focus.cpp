#include "engine/ui/button_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/ui/pointer_router.h"

namespace engine {

namespace {

// A controller's stick moves the focus once per push past this, and again only after it came
// back inside the second.
constexpr float kStickPush = 0.6f;
constexpr float kStickRest = 0.3f;

// Top row first, then left to right.
bool readsBefore(const ButtonFocus::Candidate& a, const ButtonFocus::Candidate& b) {
  const float ay = std::round(a.rect.center().y), by = std::round(b.rect.center().y);
  if (ay != by) return ay > by;
  return a.rect.center().x < b.rect.center().x;
}

void collect(PointerRouter& router, Node& o, std::vector<ButtonFocus::Candidate>& out) {
  if (!o.shownInTree()) return;
  if (Button* b = o.Get<Button>(); b && b->isShownAndEnabled() && b->interactable) {
    if (const LayoutRect* rect = o.Get<LayoutRect>()) {
      const ScreenRect r = rect->screenRect();
      if (r.size().x > 0 && r.size().y > 0 && router.pressTarget(r.center()) == &o) out.push_back({b, r});
    }
  }
  for (Node* child : o.children()) collect(router, *child, out);
}

glm::vec2 directionOf(ButtonFocus::Move m) {
  switch (m) {
    case ButtonFocus::Move::Up: return {0, 1};
    case ButtonFocus::Move::Down: return {0, -1};
    case ButtonFocus::Move::Left: return {-1, 0};
    default: return {1, 0};
  }
}

}  // namespace

ButtonFocus::ButtonFocus(Engine& engine) : input_(engine.system<InputSystem>()), router_(engine.system<PointerRouter>()) {}

std::vector<ButtonFocus::Candidate> ButtonFocus::reachable() const {
  std::vector<Candidate> out;
  std::vector<Canvas*> canvases = router_.canvasesTopFirst();
  std::reverse(canvases.begin(), canvases.end());
  for (Canvas* c : canvases) collect(router_, c->node(), out);
  return out;
}

Button* ButtonFocus::focused() const {
  const std::vector<Candidate> all = reachable();
  if (Button* b = chosen_.get())
    for (const Candidate& c : all)
      if (c.button == b) return b;
  // The front-most panel: the parent of the last button drawn that is not a shortcut's.
  const Node* panel = nullptr;
  for (auto it = all.rbegin(); it != all.rend() && !panel; ++it)
    if (it->button->shortcut == Key::None) panel = it->button->node().parent();
  const Candidate* first = nullptr;
  for (const Candidate& c : all)
    if (c.button->shortcut == Key::None && c.button->node().parent() == panel && (!first || readsBefore(c, *first))) first = &c;
  return first ? first->button : nullptr;
}

void ButtonFocus::move(Move m) {
  highlighted_ = true;
  std::vector<Candidate> all = reachable();
  Button* current = focused();
  const auto at = std::find_if(all.begin(), all.end(), [current](const Candidate& c) { return c.button == current; });
  if (at == all.end()) {
    // Nothing to move from: the first move lands on the first button.
    if (!all.empty()) chosen_ = std::min_element(all.begin(), all.end(), readsBefore)->button;
    return;
  }
  if (m == Move::Next || m == Move::Previous) {
    std::stable_sort(all.begin(), all.end(), readsBefore);
    const auto i = std::find_if(all.begin(), all.end(), [current](const Candidate& c) { return c.button == current; }) - all.begin();
    const long n = static_cast<long>(all.size());
    chosen_ = all[static_cast<size_t>(((i + (m == Move::Next ? 1 : -1)) % n + n) % n)].button;
    return;
  }
  // The nearest button ahead: the gap between the facing edges, plus twice the gap beside it
  // (none while the two overlap across the way), so the next row comes before one further on
  // straight ahead; equals go to the one more in line.
  const glm::vec2 d = directionOf(m);
  const glm::vec2 across(std::abs(d.y), std::abs(d.x));
  const ScreenRect& from = at->rect;
  const auto extent = [](const ScreenRect& r, glm::vec2 axis, float* lo, float* hi) {
    const float a = r.min.x * axis.x + r.min.y * axis.y, b = r.max.x * axis.x + r.max.y * axis.y;
    *lo = std::min(a, b);
    *hi = std::max(a, b);
  };
  float fromLo = 0, fromHi = 0, fromSideLo = 0, fromSideHi = 0;
  extent(from, d, &fromLo, &fromHi);
  extent(from, across, &fromSideLo, &fromSideHi);
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity(), bestInLine = bestScore;
  for (const Candidate& c : all) {
    if (c.button == current) continue;
    const glm::vec2 v = c.rect.center() - from.center();
    if (v.x * d.x + v.y * d.y < 1.0f) continue;  // not ahead
    float lo = 0, hi = 0, sideLo = 0, sideHi = 0;
    extent(c.rect, d, &lo, &hi);
    extent(c.rect, across, &sideLo, &sideHi);
    const float gap = std::max(0.0f, lo - fromHi);
    const float beside = std::max({0.0f, sideLo - fromSideHi, fromSideLo - sideHi});
    const float score = gap + 2.0f * beside;
    const float inLine = std::abs(v.x * across.x + v.y * across.y);
    if (score < bestScore - 0.5f || (score <= bestScore + 0.5f && inLine < bestInLine)) {
      bestScore = std::min(score, bestScore);
      bestInLine = inLine;
      best = &c;
    }
  }
  if (best) chosen_ = best->button;
}

bool ButtonFocus::press() {
  highlighted_ = true;
  Button* b = focused();
  if (!b) return false;
  chosen_ = b;
  router_.click(b->Get<LayoutRect>()->screenRect().center());
  return true;
}

void ButtonFocus::pressShortcuts() {
  if (input_.keysDown().empty()) return;
  std::vector<Candidate> all = reachable();
  // The one drawn on top answers its key.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const int key = it->button->shortcut;
    if (key == Key::None || !input_.keyDown(key)) continue;
    if (std::any_of(all.rbegin(), it, [key](const Candidate& c) { return c.button->shortcut == key; })) continue;
    router_.click(it->rect.center());
    return;
  }
}

void ButtonFocus::readControllerStick() {
  const glm::vec2 stick(input_.axis(ControllerAxis::MoveX), input_.axis(ControllerAxis::MoveY));
  const float reach = std::max(std::abs(stick.x), std::abs(stick.y));
  if (reach < kStickRest) stickArmed_ = true;
  if (!stickArmed_ || reach < kStickPush) return;
  stickArmed_ = false;
  if (std::abs(stick.x) > std::abs(stick.y))
    move(stick.x > 0 ? Move::Right : Move::Left);
  else
    move(stick.y > 0 ? Move::Up : Move::Down);
}

void ButtonFocus::onInput() {
  for (const PointerInput& p : input_.pointers())
    if (p.phase == PointerPhase::Down) highlighted_ = false;
  const bool steering = router_.hasFrameListeners();
  pressShortcuts();
  if (input_.keyDown(Key::Tab)) move(input_.key(Key::LeftShift) || input_.key(Key::RightShift) ? Move::Previous : Move::Next);
  if (!steering) {
    if (input_.keyDown(Key::UpArrow)) move(Move::Up);
    if (input_.keyDown(Key::DownArrow)) move(Move::Down);
    if (input_.keyDown(Key::LeftArrow)) move(Move::Left);
    if (input_.keyDown(Key::RightArrow)) move(Move::Right);
    readControllerStick();
  } else {
    stickArmed_ = false;  // the stick walks; it must come back to the middle before it moves the focus
  }
  if (input_.keyDown(Key::Return) || (!steering && input_.keyDown(Key::Space))) press();
}

}  // namespace engine
