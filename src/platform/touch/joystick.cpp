/*
 * Turns a finger, a controller stick or held keys into a vector for the StickAxisReceiver. Finger
 * events and SetAxes go through aim, which sets target_, places the thumb and, without inertia,
 * moves axes_ at once; commit then raises onMove or onMoveEnd if axes_ differs from previous_, and
 * feeds the receiver. OnPointerFrame commits once a frame, and the easing of axes_ towards target_
 * happens only there. While touched_ is set, keys and controller are not read. source_ records who
 * set the target, so that idle keys clear only their own.
 */
#include "platform/touch/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/pointer_router.h"

KEL_ENUM_NAMES(platform::JoystickKind, {"Fixed", platform::JoystickKind::Fixed},
               {"Floating", platform::JoystickKind::Floating}, {"Dynamic", platform::JoystickKind::Dynamic})
KEL_ENUM_NAMES(platform::AxisOptions, {"Both", platform::AxisOptions::Both},
               {"Horizontal", platform::AxisOptions::Horizontal}, {"Vertical", platform::AxisOptions::Vertical})

namespace platform {

using engine::LayoutRect;
using engine::Node;

KEL_DEFINE_TYPE(Joystick)

void Joystick::Reflect(engine::TypeBuilder<Joystick>& r) {
  r.KEL_FIELD(kind)
      .KEL_FIELD(handleRange)
      .KEL_FIELD(deadZone)
      .KEL_FIELD(axisOptions)
      .KEL_FIELD(inertia)
      .KEL_FIELD(inertiaSpeed)
      .KEL_FIELD(keyboard)
      .KEL_FIELD(background)
      .KEL_FIELD(handle)
      .KEL_METHOD(MYJOY_FUN);
}

namespace {

template <class... A>
void raise(const std::vector<std::function<void(A...)>>& listeners, A... args) {
  // Copy: a listener may add listeners or release the stick.
  const auto copy = listeners;  // NOLINT(performance-unnecessary-copy-initialization): the loop may change listeners
  for (const auto& f : copy)
    if (f) f(args...);
}

LayoutRect* rectOf(Node* o) { return o ? o->Get<LayoutRect>() : nullptr; }

// A node counts as holding itself, so this is also true when the base and the stick are the same
// node.
bool holds(const Node* ancestor, const Node* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Steps at most maxStep along the straight line and lands exactly on the goal. At speed 8 and a
// frame of 0.025 s the step is 0.2, so going from 0 to (1, 0) takes about five frames.
glm::vec2 moveTowards(glm::vec2 from, glm::vec2 to, float maxStep) {
  const glm::vec2 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= maxStep || len == 0.0f) return to;
  return from + d * (maxStep / len);
}

// Opposite keys cancel out. Two keys give a diagonal such as (1, 1), which process shortens to
// about (0.71, 0.71).
glm::vec2 keyVector() {
  using engine::Input::KeyHeld;
  namespace Key = engine::Key;
  const float right = (KeyHeld(Key::D) || KeyHeld(Key::RightArrow)) ? 1.0f : 0.0f;
  const float left = (KeyHeld(Key::A) || KeyHeld(Key::LeftArrow)) ? 1.0f : 0.0f;
  const float up = (KeyHeld(Key::W) || KeyHeld(Key::UpArrow)) ? 1.0f : 0.0f;
  const float down = (KeyHeld(Key::S) || KeyHeld(Key::DownArrow)) ? 1.0f : 0.0f;
  return {right - left, up - down};
}

// A game controller's stick, when it is pushed, else the keys.
glm::vec2 deviceVector() {
  using engine::Input::Axis;
  const glm::vec2 stick(Axis(engine::ControllerAxis::MoveX), Axis(engine::ControllerAxis::MoveY));
  return stick != glm::vec2(0) ? stick : keyVector();
}

}  // namespace

void Joystick::OnCreate() {
  // The base must be settled before the thumb, which is looked up inside it. home_ is read here,
  // before any finger can move the base.
  if (!background) background = node().child(0);
  if (!handle && background) handle = background->child(0);
  if (LayoutRect* base = rectOf(background)) home_ = base->anchoredPosition;
  if (kind == JoystickKind::Dynamic && holds(background, &node()))
    engine::Log::Error("Joystick " + node().path() +
                       ": the base of a Dynamic stick must be a child of the stick; it stays shown.");
}

void Joystick::OnEnabled() {
  engine::Engine::current()->system<engine::PointerRouter>().addFrameListener(this);
  if (kind == JoystickKind::Dynamic && !touched_) showBase(false);
}

void Joystick::OnDisabled() {
  if (auto* s = engine::Engine::current()->findSystem<engine::PointerRouter>()) s->removeFrameListener(this);
  if (node().isDestroyed()) return;  // its base and thumb may be going too
  // A hidden stick cannot be held. Forget the finger but leave the receiver alone: whatever was
  // last written stays until the stick is shown and updates again.
  touched_ = false;
  pointerId_ = -1;
  source_ = Source::None;
  // Clearing previous_ together with axes_ means the next commit sees no change, so no onMoveEnd
  // is raised for the dropped finger.
  target_ = axes_ = previous_ = glm::vec2(0);
  placeThumb();
  if (kind != JoystickKind::Fixed) sendBaseHome();
}

void Joystick::OnBegin() { receiver_ = engine::Engine::current()->FindComponent<StickAxisReceiver>(); }

// The unused axis is dropped before the length is measured: with Horizontal and a dead zone of
// 0.2, (0.1, 0.9) becomes (0.1, 0) and reads as 0. Beyond the dead zone values are not rescaled,
// so 0.25 stays 0.25, while (3, 4) is cut to (0.6, 0.8).
glm::vec2 Joystick::process(glm::vec2 raw) const {
  if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return glm::vec2(0);
  if (axisOptions == AxisOptions::Horizontal) raw.y = 0;
  if (axisOptions == AxisOptions::Vertical) raw.x = 0;
  const float len = std::sqrt(raw.x * raw.x + raw.y * raw.y);
  if (len < deadZone || len == 0.0f) return glm::vec2(0);
  return len > 1.0f ? raw / len : raw;
}

// The radius is half the base's shorter side: on a 200 by 200 base, a finger 50 to the right of
// the centre gives (0.5, 0). A base with almost no size gives 0 instead of a huge quotient.
glm::vec2 Joystick::fingerOffset(glm::vec2 screen) const {
  const LayoutRect* base = rectOf(background);
  if (!base) base = Get<LayoutRect>();
  if (!base) return glm::vec2(0);
  const engine::ScreenRect rect = base->screenRect();
  const float radius = 0.5f * std::min(rect.size().x, rect.size().y);
  if (radius < 1e-3f) return glm::vec2(0);
  return (screen - rect.center()) / radius;
}

void Joystick::aim(glm::vec2 target, Source source) {
  target_ = target;
  source_ = source;
  placeThumb();
  if (!inertia) axes_ = target_;
  commit();
}

void Joystick::commit() {
  if (axes_ != previous_) {
    // Updated before the listeners run, so one that calls SetAxes is compared with the value being
    // announced now.
    previous_ = axes_;
    if (axes_ == glm::vec2(0))
      raise(onMoveEnd);
    else
      raise(onMove, axes_);
  }
  // Runs even when nothing changed, so the receiver is written again on each commit.
  feed();
}

void Joystick::feed() {
  if (StickAxisReceiver* r = receiver_.get()) r->setStickAxes(axes_.x, axes_.y);
}

void Joystick::OnPointerFrame() {
  const float dt = engine::Time::realDeltaTime();
  if (keyboard && !touched_) {
    // Under a panel (a keypad over the play view) the keys and the controller work the panel's
    // buttons instead: she stands still, as she would for a finger that cannot reach the stick.
    const bool reachable = engine::Engine::current()->system<engine::PointerRouter>().uncovered(node());
    const glm::vec2 keys = reachable ? deviceVector() : glm::vec2(0);
    if (keys != glm::vec2(0)) {
      target_ = process(keys);
      source_ = Source::Keyboard;
      placeThumb();
    } else if (source_ == Source::Keyboard) {
      // Only a target set by the keys or controller is cleared, so axes held by SetAxes survive
      // frames in which nothing is pressed.
      target_ = glm::vec2(0);
      source_ = Source::None;
      placeThumb();
    }
  }
  // A negative speed counts as 0; otherwise the step would lead away from the target.
  axes_ = inertia ? moveTowards(axes_, target_, std::max(0.0f, inertiaSpeed) * dt) : target_;
  commit();
}

bool Joystick::SetAxes(float x, float y) {
  // Checked before process, which would quietly turn such a value into 0 and let go of the stick.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::Log::Error("Joystick " + node().path() + ": stick axes must be numbers; kept as they were.");
    return false;
  }
  aim(process({x, y}), Source::Script);
  return true;
}

void Joystick::OnPress(const engine::PointerEvent& e) {
  if (touched_) return;  // one finger at a time
  touched_ = true;
  pointerId_ = e.pointerId;
  // The base moves before the offset is taken below, so the finger is measured against the base's
  // new place.
  if (kind != JoystickKind::Fixed) moveBaseTo(e.position);
  if (kind == JoystickKind::Dynamic) showBase(true);
  raise(onTouchStart);
  // An onTouchStart listener may have let go of or disabled the stick; aiming then would leave it
  // pushed with no finger to release it.
  if (touched_) aim(process(fingerOffset(e.position)), Source::Finger);
}

void Joystick::OnPressMove(const engine::PointerEvent& e) {
  if (!touched_ || e.pointerId != pointerId_) return;
  aim(process(fingerOffset(e.position)), Source::Finger);
}

void Joystick::OnRelease(const engine::PointerEvent& e) {
  if (!touched_ || e.pointerId != pointerId_) return;
  release();
}

// Without inertia, aim raises onMoveEnd before onTouchUp if the axes were not 0. With inertia,
// onTouchUp comes first and onMoveEnd follows from a later frame, once the axes have eased to 0.
void Joystick::release() {
  touched_ = false;
  pointerId_ = -1;
  if (kind != JoystickKind::Fixed) sendBaseHome();
  if (kind == JoystickKind::Dynamic) showBase(false);
  aim(glm::vec2(0), Source::None);
  raise(onTouchUp);
}

// Unlike release, this raises onTouchUp even when no finger was down and, without inertia,
// onMoveEnd even when the axes were already 0.
void Joystick::MYJOY_FUN() {
  touched_ = false;
  pointerId_ = -1;
  source_ = Source::None;
  target_ = glm::vec2(0);
  placeThumb();
  if (!inertia) {
    axes_ = previous_ = glm::vec2(0);
    raise(onMoveEnd);
  }
  if (kind == JoystickKind::Dynamic) {
    sendBaseHome();
    showBase(false);
  }
  raise(onTouchUp);
  feed();
}

void Joystick::placeThumb() {
  LayoutRect* thumb = rectOf(handle);
  const LayoutRect* base = rectOf(background);
  if (!thumb || !base) return;
  const glm::vec2 size = base->canvasRect().size();
  // Follows target_ and not axes_, so with inertia the thumb is at the finger while the axes still
  // ease. A 200 by 200 base with handleRange 1 and target (0.5, 0) puts it 50 units right.
  thumb->anchoredPosition = target_ * (0.5f * std::min(size.x, size.y) * handleRange);
}

void Joystick::moveBaseTo(glm::vec2 screen) {
  LayoutRect* base = rectOf(background);
  if (!base) return;
  const engine::Canvas* canvas = background->GetAbove<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The distance is in screen pixels and anchoredPosition in canvas units: at a scale of 2, a
  // finger 100 pixels away moves the base by 50.
  base->anchoredPosition += (screen - base->screenRect().center()) / scale;
}

void Joystick::sendBaseHome() {
  if (LayoutRect* base = rectOf(background)) base->anchoredPosition = home_;
}

void Joystick::showBase(bool shown) {
  // A base that is the stick's own node or one above it is left shown, since hiding it would hide
  // the stick too.
  if (background && !holds(background, &node())) background->SetShown(shown);
}

}  // namespace platform
