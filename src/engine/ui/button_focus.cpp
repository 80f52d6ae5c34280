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

// Every button a finger would land on at its centre, usable or not: a dialogue whose OK waits
// for its message is still the front panel.
void collect(PointerRouter& router, Node& o, std::vector<ButtonFocus::Candidate>& out) {
  if (!o.shownInTree()) return;
  if (Button* b = o.Get<Button>(); b && b->isShownAndEnabled()) {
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

ButtonFocus::ButtonFocus(Engine& engine)
    : input_(engine.system<InputSystem>()), router_(engine.system<PointerRouter>()) {}

std::vector<ButtonFocus::Candidate> ButtonFocus::shown() const {
  std::vector<Candidate> out;
  std::vector<Canvas*> canvases = router_.canvasesTopFirst();
  std::reverse(canvases.begin(), canvases.end());
  for (Canvas* c : canvases) collect(router_, c->node(), out);
  return out;
}

std::vector<ButtonFocus::Candidate> ButtonFocus::reachable() const {
  std::vector<Candidate> out = shown();
  out.erase(std::remove_if(out.begin(), out.end(), [](const Candidate& c) { return !c.button->interactable; }),
            out.end());
  return out;
}

const ButtonFocus::Candidate* ButtonFocus::frontPanel(const std::vector<Candidate>& all) {
  // The parent of the last button drawn that is not a shortcut's: a key's own button (the pause
  // button, a keypad's digits) does not make its parent the panel in front.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->button->shortcut == Key::None) return &*it;
  return nullptr;
}

Button* ButtonFocus::startOf(const Candidate* front, const std::vector<Candidate>& all) {
  if (!front) return nullptr;
  const Node* panel = front->button->node().parent();
  const Candidate* first = nullptr;
  for (const Candidate& c : all) {
    if (!c.button->interactable || c.button->node().parent() != panel) continue;
    if (c.button->focusFirst) return c.button;
    // A key's own button is started on only when its panel asks for it (RESUME on the pause card).
    if (c.button->shortcut == Key::None && (!first || readsBefore(c, *first))) first = &c;
  }
  return first ? first->button : nullptr;
}

bool ButtonFocus::samePanel(const Candidate* front) const {
  return front && panelGuard_ && front->button->node().parent() == chosenPanel_;
}

void ButtonFocus::choose(Button* b, const std::vector<Candidate>& all) {
  chosen_ = b;
  const Candidate* front = frontPanel(all);
  chosenPanel_ = front ? front->button->node().parent() : nullptr;
  panelGuard_ = front ? front->button : nullptr;
}

Button* ButtonFocus::focused() const {
  const std::vector<Candidate> all = shown();
  const Candidate* front = frontPanel(all);
  if (Button* b = chosen_.get(); b && b->interactable && samePanel(front))
    for (const Candidate& c : all)
      if (c.button == b) return b;
  return startOf(front, all);
}

void ButtonFocus::move(Move m) {
  highlighted_ = true;
  const std::vector<Candidate> everything = shown();
  std::vector<Candidate> all = reachable();
  Button* current = focused();
  const auto at = std::find_if(all.begin(), all.end(), [current](const Candidate& c) { return c.button == current; });
  if (at == all.end()) {
    // Nothing to move from: the first move lands on the first button.
    if (!all.empty()) choose(std::min_element(all.begin(), all.end(), readsBefore)->button, everything);
    return;
  }
  if (m == Move::Next || m == Move::Previous) {
    std::stable_sort(all.begin(), all.end(), readsBefore);
    const auto i = std::find_if(all.begin(), all.end(), [current](const Candidate& c) { return c.button == current; }) -
                   all.begin();
    const long n = static_cast<long>(all.size());
    choose(all[static_cast<size_t>(((i + (m == Move::Next ? 1 : -1)) % n + n) % n)].button, everything);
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
  if (best) choose(best->button, everything);
}

bool ButtonFocus::press() {
  highlighted_ = true;
  Button* b = focused();
  if (!b) return false;
  choose(b, shown());
  router_.click(b->Get<LayoutRect>()->screenRect().center());
  return true;
}

void ButtonFocus::pressShortcuts() {
  if (input_.keysDown().empty()) return;
  const std::vector<Candidate> all = reachable();
  // The one drawn on top answers its key, and the key is then used up for the frame: whatever
  // else reads it (the menu's own back key) does not hear it a second time.
  // One answer a frame: a press may hide, show or remove the buttons gathered here.
  const auto answer = [&](KeyName key, auto answers) {
    if (!input_.keyDown(key)) return false;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (!answers(*it->button)) continue;
      input_.useKeyDown(key);
      highlighted_ = true;  // a keyboard player: the panel this opens shows where the keys are
      router_.click(it->rect.center());
      return true;
    }
    return false;
  };
  if (answer(Key::Back, [](const Button& b) { return b.backKey || b.shortcut == Key::Back; })) return;
  std::vector<KeyName> keys;
  for (const Candidate& c : all)
    if (c.button->shortcut != Key::None && c.button->shortcut != Key::Back &&
        std::find(keys.begin(), keys.end(), c.button->shortcut) == keys.end())
      keys.push_back(c.button->shortcut);
  for (KeyName key : keys)
    if (answer(key, [key](const Button& b) { return b.shortcut == key; })) return;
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
  // A panel that came to the front takes the keys: the choice made behind it is forgotten.
  if (chosen_ && !samePanel(frontPanel(shown()))) chosen_.reset();
  // Steering controls under a panel (a keypad's backdrop over the thumb stick) do not steer.
  const bool steering = router_.hasUncoveredFrameListener();
  pressShortcuts();
  if (input_.keyDown(Key::Tab))
    move(input_.key(Key::LeftShift) || input_.key(Key::RightShift) ? Move::Previous : Move::Next);
  if (!steering) {
    if (input_.keyDown(Key::UpArrow)) move(Move::Up);
    if (input_.keyDown(Key::DownArrow)) move(Move::Down);
    if (input_.keyDown(Key::LeftArrow)) move(Move::Left);
    if (input_.keyDown(Key::RightArrow)) move(Move::Right);
    readControllerStick();
  } else {
    stickArmed_ = false;  // the stick walks; it must come back to the middle before it moves the focus
  }
  const KeyName presser = input_.keyDown(Key::Return)                 ? Key::Return
                          : (!steering && input_.keyDown(Key::Space)) ? Key::Space
                                                                      : Key::None;
  // A press is the key's whole work: Space that pressed OK on a keypad does not also make her jump.
  if (presser != Key::None && press()) input_.useKeyDown(presser);
}

}  // namespace engine
