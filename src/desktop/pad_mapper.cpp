/*
 * Feeds one controller reading at a time into the engine: stick axes are set on every call, while
 * buttons are compared with the previous reading and queued as keys only when they change.
 */
#include "desktop/pad_mapper.h"

#include <cmath>
#include <string>

#include "engine/input/input.h"

namespace desktop {

glm::vec2 WithoutDeadZone(glm::vec2 stick) {
  if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) return glm::vec2(0);
  const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  if (length <= PadMapper::kDeadZone) return glm::vec2(0);
  // A push of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The cap holds diagonals, whose length can
  // exceed 1, to a length of 1; scaling the whole vector keeps its direction.
  const float stretched = std::min(1.0f, (length - PadMapper::kDeadZone) / (1.0f - PadMapper::kDeadZone));
  return stick * (stretched / length);
}

void PadMapper::apply(const PadReading& now) {
  const glm::vec2 move = WithoutDeadZone(now.leftStick);
  const glm::vec2 look = WithoutDeadZone(now.rightStick);
  input_.setAxis(std::string(engine::ControllerAxis::MoveX), move.x);
  input_.setAxis(std::string(engine::ControllerAxis::MoveY), move.y);
  input_.setAxis(std::string(engine::ControllerAxis::LookX), look.x);
  input_.setAxis(std::string(engine::ControllerAxis::LookY), look.y);
  namespace Key = engine::Key;
  const auto button = [this](bool was, bool is, engine::KeyName key) {
    if (was != is) input_.queueKey(key, is);
  };
  button(last_.south, now.south, Key::Return);
  button(last_.east, now.east, Key::Back);
  button(last_.start, now.start, Key::Pause);
  button(last_.up, now.up, Key::UpArrow);
  button(last_.down, now.down, Key::DownArrow);
  button(last_.left, now.left, Key::LeftArrow);
  button(last_.right, now.right, Key::RightArrow);
  // Stored last, since every comparison above needs the old state.
  last_ = now;
}

}  // namespace desktop
