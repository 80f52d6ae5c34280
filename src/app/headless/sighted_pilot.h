#pragma once
// The sighted pilot's eyes and thumbs in play: it walks where the drawn guidance points, as seen on
// the screen, and nothing else. The arrow's tail and tip are projected through the main camera and
// the stick is held that way in screen terms ("up" is into the screen); with the arrow out of
// view it follows the marker on the screen's rim. It turns the view by dragging a finger over the
// touch pad, presses the action button when it comes up, and, when the view stops moving while it
// walks (a wall, a shelf), steps aside and back and tries again. It never reads targets, zones or
// routes.
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "app/headless/drag_gesture.h"

namespace app {

class ScriptRunner;

class SightedPilot {
 public:
  using Emit = std::function<void(nlohmann::json)>;
  using Tap = std::function<bool(const char*)>;
  SightedPilot(ScriptRunner& runner, Emit emit, Tap tap) : r_(runner), emit_(std::move(emit)), tap_(std::move(tap)) {}

  // One frame of play while the controls are up and nothing lies over them.
  void act();
  // Lets go of the stick and lifts the finger from the pad.
  void release();

  // Where the drawn guidance sends her, as a direction on the screen (x right, y up), or none
  // when neither the arrow nor the edge marker shows; `arrowShown` tells whether it was the arrow.
  std::optional<glm::vec2> guidanceOnScreen(bool* arrowShown = nullptr) const;

 private:
  void hold(glm::vec2 axes);
  void turnView(glm::vec2 way);
  bool stalled();

  ScriptRunner& r_;
  Emit emit_;
  Tap tap_;
  DragGesture drag_;
  bool dragging_ = false;
  int turnRest_ = 0;      // frames before the next drag of the view
  int buttonRest_ = 0;    // frames before the action button is pressed again
  long lastFrame_ = -10;  // the frame act() last ran: a gap means she stood still meanwhile
  long frame_ = 0;
  glm::vec3 seenFrom_{0};  // the camera's place when headway was last measured
  double seenAt_ = 0;
  double asideUntil_ = 0;
  float aside_ = 1;
  float turnSide_ = 1;  // the side the view was last turned to
  const char* following_ = "arrow";
};

}  // namespace app
