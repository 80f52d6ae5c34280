#pragma once
// The touch pad: a screen area (LayoutRect and a raycast-target picture) that turns finger
// drags into two virtual axes, registered under `horizontalAxis` and `verticalAxis`
// ("HorizontalTouch", "VerticalTouch") and read through engine::Input::Axis.
//
// Each frame an axis is the distance the finger moved during that frame as a fraction of the
// screen's width (height for the vertical axis), times `sensitivity`; 0 while the finger rests or
// is away. Right and up are positive. A game controller's second stick adds `stickSpeed` axis
// units a second at full push (the desktop edition). The headless `pad X Y` verb calls SetAxes,
// which holds the axes at that value every frame until SetAxes is called again (SetAxes(0, 0)
// lets go).
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/engine.h"

namespace platform {

class TouchPad : public engine::Component, public engine::PointerHandler, public engine::PointerFrameListener {
  KEL_COMPONENT(TouchPad, engine::Component)
 public:
  std::string horizontalAxis = "HorizontalTouch";
  std::string verticalAxis = "VerticalTouch";
  // A drag across the whole screen in one frame reads 60: at the follow camera's 3 degrees per
  // unit, a full-width swipe turns the view half around.
  float sensitivity = 60;
  // At the follow camera's 3 degrees per unit, a full push turns the view 135 degrees a second.
  float stickSpeed = 45;

  float Horizontal() const { return axes_.x; }
  float Vertical() const { return axes_.y; }
  bool touched() const { return touched_; }

  // False, with an error line and nothing changed, when either is not a number.
  bool SetAxes(float x, float y);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnPress(const engine::PointerEvent& e) override;
  void OnPressMove(const engine::PointerEvent& e) override;
  void OnRelease(const engine::PointerEvent& e) override;

  // Once a frame, after the frame's pointers: turns this frame's movement into the axes.
  void OnPointerFrame() override;

 private:
  void write();

  bool touched_ = false;
  int pointerId_ = -1;
  glm::vec2 moved_{0};  // pixels the finger moved since the last frame
  glm::vec2 axes_{0};
  std::optional<glm::vec2> held_;
};

}  // namespace platform
