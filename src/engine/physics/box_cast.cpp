#include "engine/physics/box_cast.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

constexpr btScalar kParallel = btScalar(1e-12);

// The first t in [0, 1] at which o + t·d comes `radius` from the segment a–b, which runs along
// axis `along` (a below b there); nothing if it never does.
std::optional<btScalar> castAtCapsule(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b,
                                      int along, btScalar radius) {
  std::optional<btScalar> first;
  const auto take = [&first](btScalar t) {
    if (t >= 0 && t <= 1 && (!first || t < *first)) first = t;
  };
  // The side: a circle in the plane across the segment.
  const int i = (along + 1) % 3, j = (along + 2) % 3;
  const btScalar wi = o[i] - a[i], wj = o[j] - a[j];
  const btScalar qa = d[i] * d[i] + d[j] * d[j];
  if (qa > kParallel) {
    const btScalar qb = wi * d[i] + wj * d[j];
    const btScalar qc = wi * wi + wj * wj - radius * radius;
    const btScalar disc = qb * qb - qa * qc;
    if (disc >= 0) {
      const btScalar t = (-qb - std::sqrt(disc)) / qa;
      const btScalar at = o[along] + t * d[along];
      if (at >= a[along] && at <= b[along]) take(t);
    }
  }
  // The two ends: balls.
  for (const btVector3* end : {&a, &b}) {
    const btVector3 w = o - *end;
    const btScalar qa3 = d.dot(d);
    if (qa3 <= kParallel) continue;
    const btScalar qb3 = w.dot(d);
    const btScalar disc = qb3 * qb3 - qa3 * (w.dot(w) - radius * radius);
    if (disc >= 0) take((-qb3 - std::sqrt(disc)) / qa3);
  }
  return first;
}

btVector3 clampToBox(const btVector3& p, const btVector3& half) {
  return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
          std::clamp(p.z(), -half.z(), half.z())};
}

}  // namespace

std::optional<BoxCastHit> castAtBox(const btTransform& pose, const btVector3& core, btScalar grow, btScalar margin,
                                    const btVector3& from, const btVector3& to) {
  const btVector3 o = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - o;
  const btVector3 outer = core + btVector3(grow, grow, grow);

  // The grown box with sharp corners first: where the point enters it, and through which face.
  btScalar enter = 0, leave = 1;
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) <= kParallel) {
      if (std::abs(o[axis]) > outer[axis]) return std::nullopt;
      continue;
    }
    btScalar t0 = (-outer[axis] - o[axis]) / d[axis], t1 = (outer[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      face = axis;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  if (face < 0 && grow == 0) return std::nullopt;  // it starts inside the box

  btVector3 normal(0, 0, 0);
  btScalar t = enter;
  const btVector3 p = o + d * enter;
  // Which of the core's sides the entry point lies beyond: past one, it is on a flat face; past
  // two or three, near an edge or a corner, where the rounding decides.
  int beyond = 0;
  bool past[3] = {false, false, false};
  btVector3 corner(0, 0, 0);
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(p[axis]) > core[axis]) {
      ++beyond;
      past[axis] = true;
      corner[axis] = p[axis] < 0 ? -core[axis] : core[axis];
    }
  }
  if (grow == 0 || (beyond <= 1 && face >= 0)) {
    normal[face] = d[face] < 0 ? 1 : -1;
  } else {
    if (beyond <= 1) return std::nullopt;  // it starts on the flat part of the grown box, inside it
    // Near an edge only that edge's rounding can be met; near a corner, one of the three edges
    // meeting there (each with its corner balls).
    std::optional<btScalar> first;
    for (int along = 0; along < 3; ++along) {
      if (beyond == 2 && past[along]) continue;
      btVector3 a = corner, b = corner;
      a[along] = -core[along];
      b[along] = core[along];
      if (const auto hit = castAtCapsule(o, d, a, b, along, grow); hit && (!first || *hit < *first)) first = hit;
    }
    if (!first) return std::nullopt;
    t = *first;
  }
  const btVector3 centre = o + d * t;
  btVector3 onCore = clampToBox(centre, core);
  if (normal.isZero()) {
    normal = centre - onCore;
    const btScalar length = normal.length();
    if (length <= 0) return std::nullopt;
    normal /= length;
  }
  // A ray's point is on the box itself; a ball's is on the box where the ball touches it.
  const btVector3 point = grow == 0 ? centre : onCore + normal * margin;
  return BoxCastHit{t, pose(point), pose.getBasis() * normal};
}

}  // namespace engine::physics
