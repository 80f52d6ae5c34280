#pragma once
// Casts against a box worked out directly. A ray meets the box as its faces stand; a moving ball
// meets it as the contact algorithms see it, the box's core grown by its margin with rounded edges
// and corners, grown again by the ball's radius. Most of what a cast meets is a box (floors, walls,
// furniture), and the general convex cast costs some twenty times more.

#include <optional>

#include <LinearMath/btTransform.h>

namespace engine::physics {

struct BoxCastHit {
  btScalar fraction;  // of the way from `from` to `to`
  btVector3 point;    // on the box's surface (its margin included), in world space
  btVector3 normal;   // out of the box, in world space
};

// A point moving from `from` to `to` against the box at `pose` with half extents `core`, every
// side pushed out by `grow` with rounded edges (grow 0: the box itself). `margin` is how much of
// `grow` belongs to the box: the reported point lies on the box's own surface, that far out from
// its core. A start inside the grown box meets nothing.
std::optional<BoxCastHit> castAtBox(const btTransform& pose, const btVector3& core, btScalar grow, btScalar margin,
                                    const btVector3& from, const btVector3& to);

}  // namespace engine::physics
