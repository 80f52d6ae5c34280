#pragma once
// Flat trigger volumes for screen-space pieces (puzzle pieces and their slots): rectangles and
// circles with no dynamics, raising enter/exit events between overlapping pairs. Same rules as
// the 3D world's triggers: enter once, exit once, nothing when a volume is removed or disabled
// while overlapping (a fresh enter after re-enabling), exits before enters within a step.
// Every volume is a trigger; an event names the lower id first.
// Unknown ids throw std::out_of_range; malformed input throws std::invalid_argument.

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/trigger_tracker.h"
#include "engine/physics/types.h"

namespace engine::physics {

struct Shape2D {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  glm::vec2 halfExtents{0.5f};  // Box
  float radius = 0.5f;          // Circle
  glm::vec2 center{0.f};        // offset from the volume's origin, in local axes
};

struct Body2DDesc {
  Shape2D shape;
  glm::vec2 position{0.f};
  float angle = 0.f;  // radians, counter-clockwise
  glm::vec2 scale{1.f};
};

class World2D {
 public:
  BodyId add(const Body2DDesc& desc);
  bool remove(BodyId id);  // false for an unknown id
  bool contains(BodyId id) const;

  void setEnabled(BodyId id, bool enabled);
  bool enabled(BodyId id) const;

  void setPose(BodyId id, glm::vec2 position, float angle);
  glm::vec2 position(BodyId id) const;
  float angle(BodyId id) const;

  // Recomputes overlaps for the current poses.
  void step();
  std::vector<TriggerEvent> takeTriggerEvents();

 private:
  struct Volume {
    Body2DDesc desc;
    bool enabled = true;
  };
  const Volume& find(BodyId id) const;
  Volume& find(BodyId id);

  std::map<BodyId, Volume> volumes_;
  BodyId nextId_ = 1;
  TriggerTracker triggers_;
};

}  // namespace engine::physics
