/*
 * Gathers finger movement and controller-stick input into one pair of virtual axes and publishes
 * them through engine::Input. Pointer events only add to moved_; OnPointerFrame turns that sum
 * into axes_, clears it and writes. A value held by SetAxes overrides both sources until it is
 * released, and survives the pad being disabled.
 */
#include "platform/touch/touch_pad.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_router.h"

namespace platform {

KEL_DEFINE_TYPE(TouchPad)

namespace {

glm::vec2 controllerStick() {
  using engine::Input::Axis;
  return {Axis(engine::ControllerAxis::LookX), Axis(engine::ControllerAxis::LookY)};
}

}  // namespace

void TouchPad::Reflect(engine::TypeBuilder<TouchPad>& r) {
  r.KEL_FIELD(horizontalAxis).KEL_FIELD(verticalAxis).KEL_FIELD(sensitivity).KEL_FIELD(stickSpeed);
}

void TouchPad::OnEnabled() {
  engine::Engine::current()->system<engine::PointerRouter>().addFrameListener(this);
  axes_ = held_.value_or(glm::vec2(0));
  write();
}

void TouchPad::OnDisabled() {
  if (auto* s = engine::Engine::current()->findSystem<engine::PointerRouter>()) s->removeFrameListener(this);
  // A hidden pad must not leave the camera turning.
  touched_ = false;
  pointerId_ = -1;
  // Written here because the frame listener is already removed, so no later OnPointerFrame would
  // zero the published axes.
  moved_ = axes_ = glm::vec2(0);
  write();
}

bool TouchPad::SetAxes(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::Log::Error("TouchPad " + node().path() + ": pad axes must be numbers; kept as they were.");
    return false;
  }
  if (x == 0 && y == 0)
    held_.reset();
  else
    held_ = glm::vec2(x, y);
  // While the pad is hidden only held_ changes; OnEnabled applies it later.
  if (isShownAndEnabled()) {
    axes_ = held_.value_or(glm::vec2(0));
    write();
  }
  return true;
}

void TouchPad::OnPress(const engine::PointerEvent& e) {
  if (touched_) return;  // one finger at a time
  touched_ = true;
  pointerId_ = e.pointerId;
}

void TouchPad::OnPressMove(const engine::PointerEvent& e) {
  if (touched_ && e.pointerId == pointerId_) moved_ += e.delta;
}

void TouchPad::OnRelease(const engine::PointerEvent& e) {
  if (!touched_ || e.pointerId != pointerId_) return;
  moved_ += e.delta;  // the last stretch before lifting still counts this frame
  touched_ = false;
  pointerId_ = -1;
}

void TouchPad::OnPointerFrame() {
  // Finger travel is already a per-frame distance, so only the stick is scaled by time. A
  // 192-pixel drag on a 1920-pixel-wide screen gives 0.1 * 60 = 6.
  if (held_)
    axes_ = *held_;
  else
    axes_ =
        moved_ / engine::Screen::size() * sensitivity + controllerStick() * stickSpeed * engine::Time::realDeltaTime();
  moved_ = glm::vec2(0);
  write();
}

void TouchPad::write() {
  engine::Input::SetAxis(horizontalAxis, axes_.x);
  engine::Input::SetAxis(verticalAxis, axes_.y);
}

}  // namespace platform
