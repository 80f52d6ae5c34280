#pragma once
// The on-screen thumb stick. The component sits on its touch zone (an object with a
// LayoutRect and a raycast-target picture); `background` is the round base and `handle` the
// thumb inside it, anchored at the base's centre.
//
//   Fixed     the base stays where it is laid out; a finger anywhere in the zone steers it.
//   Floating  the base jumps to where the finger lands and goes home on release.
//   Dynamic   as Floating, but the base is shown only while a finger holds it.
//
// The axes are the finger's offset from the base centre in base radii, with `axisOptions`
// applied, 0 inside `deadZone` and clamped to the unit disc. With `inertia` on they ease towards
// that value (and back to 0 after release) at `inertiaSpeed` per second instead of following at
// once. While no finger holds it, a game controller's stick or else WASD and the arrow keys steer
// it (the desktop edition), as long as no panel is drawn over its zone.
//
// When it starts, the stick finds the active StickAxisReceiver and copies its axes into it every
// time it updates them: on every drag, on release, and once every frame. The headless `stick X Y`
// verb calls SetAxes, which holds the axes until a finger, the keys or another SetAxes change them.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "platform/touch/stick_axis_receiver.h"

namespace platform {

enum class JoystickKind { Fixed, Floating, Dynamic };
enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public engine::Component, public engine::PointerHandler, public engine::PointerFrameListener {
  KEL_COMPONENT(Joystick, engine::Component)
 public:
  JoystickKind kind = JoystickKind::Fixed;
  float handleRange = 1;  // how far the thumb travels, in base radii
  float deadZone = 0;     // offsets shorter than this (in base radii) read as 0
  AxisOptions axisOptions = AxisOptions::Both;
  bool inertia = false;
  float inertiaSpeed = 8;  // axis units per second while easing
  bool keyboard = true;
  engine::Node* background = nullptr;  // default: the first child
  engine::Node* handle = nullptr;      // default: the first child of the base

  float Horizontal() const { return axes_.x; }
  float Vertical() const { return axes_.y; }
  glm::vec2 Direction() const { return axes_; }
  bool touched() const { return touched_; }
  StickAxisReceiver* receiver() const { return receiver_.get(); }

  // Holds the axes at (x, y), processed as a finger offset would be. False, with an error line
  // and nothing changed, when either is not a number.
  bool SetAxes(float x, float y);
  // Lets go of the stick at once (bound to buttons by the scene).
  void MYJOY_FUN();

  std::vector<std::function<void()>> onTouchStart;
  std::vector<std::function<void(glm::vec2)>> onMove;  // the axes changed to a value other than 0
  std::vector<std::function<void()>> onMoveEnd;        // the axes came back to 0
  std::vector<std::function<void()>> onTouchUp;

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnBegin() override;
  void OnPress(const engine::PointerEvent& e) override;
  void OnPressMove(const engine::PointerEvent& e) override;
  void OnRelease(const engine::PointerEvent& e) override;

  // Once a frame, after the frame's pointers: keys, easing, and the copy into the receiver.
  void OnPointerFrame() override;

 private:
  enum class Source { None, Finger, Keyboard, Script };

  glm::vec2 process(glm::vec2 raw) const;
  glm::vec2 fingerOffset(glm::vec2 screen) const;  // in base radii
  void aim(glm::vec2 target, Source source);       // new target; follows at once without inertia
  void commit();                                   // raise change events, feed the receiver
  void feed();
  void release();
  void placeThumb();
  void moveBaseTo(glm::vec2 screen);
  void sendBaseHome();
  void showBase(bool shown);

  engine::Ref<StickAxisReceiver> receiver_;
  glm::vec2 target_{0};  // where the axes are heading
  glm::vec2 axes_{0};
  glm::vec2 previous_{0};  // the axes as last announced
  Source source_ = Source::None;
  bool touched_ = false;
  int pointerId_ = -1;
  glm::vec2 home_{0};  // the base's laid-out anchoredPosition
};

}  // namespace platform
