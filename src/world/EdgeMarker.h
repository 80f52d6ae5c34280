#pragma once
// The marker at the screen's edge: while the guidance arrow's target lies outside the view (or
// behind the camera), a picture on the rim of the screen, on the line from the centre towards
// the target, turned to point at it. It shows only while the player has the controls.
#include <glm/vec2.hpp>

#include "engine/engine.h"

namespace game {

class EdgeMarker : public engine::Component {
  KEL_COMPONENT(EdgeMarker, engine::Component)
 public:
  engine::Node* marker = nullptr;    // the picture, a child of this object's rectangle
  engine::Node* controls = nullptr;  // the on-screen controls: shown while the player steers

  // How far inside the screen's rim the marker's centre keeps, in canvas units; more at the top,
  // where the countdown and the pause button sit.
  static constexpr float kInset = 90;
  static constexpr float kTopInset = 170;

  void OnLateFrame() override;

  // Where on a screen of `size` the marker stands for a target seen at `seen` (pixels, origin
  // bottom left; `behind` when the target is behind the camera), with `inset` and `topInset` in
  // pixels; none when the target is on the screen. `turn` gets the marker's angle, in degrees
  // anticlockwise from the screen's +x.
  static bool Place(glm::vec2 size, glm::vec2 seen, bool behind, float inset, float topInset, glm::vec2* at, float* turn);
};

}  // namespace game
