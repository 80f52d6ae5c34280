// The direct box casts, checked against the geometry they stand for (a ray sees the box's faces; a
// ball sees the box's core grown by its margin with rounded edges) and, for balls, against the
// general convex cast they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <btBulletCollisionCommon.h>

#include "engine/physics/box_cast.h"

namespace physics_test {
namespace {

using engine::physics::castAtBox;

bool generalCastMeets(btCollisionObject& box, btScalar radius, const btVector3& from, const btVector3& to) {
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  btSphereShape ball(radius);
  btCollisionWorld::ClosestConvexResultCallback callback(from, to);
  btCollisionWorld::objectQuerySingle(&ball, start, end, &box, box.getCollisionShape(), box.getWorldTransform(),
                                      callback, 0);
  return callback.hasHit();
}

struct Turned {
  btTransform pose;
  btVector3 core;   // what the grown shape is grown from
  btScalar grow;    // 0 for a ray: the box with its margin, sharp
  btScalar margin;  // of the box itself

  btVector3 local(const btVector3& p) const { return pose.invXform(p); }
  btVector3 nearestOnCore(const btVector3& p) const {
    const btVector3 l = local(p);
    return {std::clamp(l.x(), -core.x(), core.x()), std::clamp(l.y(), -core.y(), core.y()),
            std::clamp(l.z(), -core.z(), core.z())};
  }
  // How far a point is outside the grown shape (below zero: how deep inside).
  btScalar gap(const btVector3& p) const {
    const btVector3 l = local(p), off = l - nearestOnCore(p);
    if (!off.isZero()) return off.length() - grow;
    const btVector3 depth = l.absolute() - core;  // all at or below zero
    return depth[depth.maxAxis()] - grow;
  }
};

TEST(BoxCast, RaysAndBallsMeetTurnedBoxesFirstWhereTheyTouchThem) {
  std::mt19937 random(17);
  std::uniform_real_distribution<btScalar> unit(-1, 1), size(btScalar(0.05), 2);
  int hits = 0, misses = 0;
  for (int b = 0; b < 40; ++b) {
    btBoxShape shape(btVector3(size(random), size(random), size(random)));
    btCollisionObject box;
    box.setCollisionShape(&shape);
    const btQuaternion turn(btVector3(unit(random), unit(random), unit(random)).normalized(), 3 * unit(random));
    const btVector3 centre(unit(random), unit(random), unit(random));
    box.setWorldTransform(btTransform(b % 4 == 0 ? btQuaternion::getIdentity() : turn, centre));
    for (int c = 0; c < 60; ++c) {
      const btVector3 from = centre + 4 * btVector3(unit(random), unit(random), unit(random));
      // Aimed near the box: most casts meet it, some at its edges and corners, some go past.
      const btVector3 aim =
          centre + btVector3(unit(random), unit(random), unit(random)) * shape.getHalfExtentsWithMargin().length();
      const btVector3 to = from + (aim - from) * 2;
      const btScalar radius = c % 2 == 1 ? size(random) * btScalar(0.3) : 0;
      const Turned grown = radius == 0 ? Turned{box.getWorldTransform(), shape.getHalfExtentsWithMargin(), 0, 0}
                                       : Turned{box.getWorldTransform(), shape.getHalfExtentsWithoutMargin(),
                                                radius + shape.getMargin(), shape.getMargin()};
      if (grown.gap(from) <= 0) continue;  // starts inside: not a case casts are asked about
      const auto got = castAtBox(grown.pose, grown.core, grown.grow, grown.margin, from, to);
      SCOPED_TRACE(testing::Message() << "box " << b << " cast " << c << (radius > 0 ? " ball" : " ray"));
      // Along the cast in fine steps: where it first comes to the shape.
      btScalar closest = grown.gap(from), firstInside = 2;
      for (int s = 0; s <= 4000; ++s) {
        const btScalar t = btScalar(s) / 4000;
        const btScalar g = grown.gap(from + (to - from) * t);
        closest = std::min(closest, g);
        if (g <= 0 && firstInside > 1) firstInside = t;
      }
      const btScalar length = (to - from).length();
      const bool graze = std::abs(closest) < btScalar(0.02);
      // The general ray cast is no measure: against a turned box it stops up to a centimetre short
      // of the face, and now and then misses a box it goes through or meets one it passes by.
      if (radius > 0 && !graze) {
        EXPECT_EQ(got.has_value(), generalCastMeets(box, radius, from, to)) << "as the general cast";
      }
      if (!got) {
        EXPECT_GT(closest, -btScalar(1e-3)) << "a miss never enters the shape";
        ++misses;
        continue;
      }
      ++hits;
      const btVector3 at = from + (to - from) * got->fraction;
      EXPECT_NEAR(grown.gap(at), 0, 1e-4) << "it stops on the shape";
      if (!graze) {
        EXPECT_NEAR(got->fraction, firstInside, btScalar(2) / 4000 + btScalar(1e-4) / length)
            << "where it first reaches it";
      }
      const btVector3 onCore = grown.pose(grown.nearestOnCore(at));
      if (radius > 0) {
        EXPECT_GT(got->normal.dot((at - onCore).normalized()), btScalar(0.999)) << "facing out from the core";
        EXPECT_LT((got->point - (onCore + got->normal * grown.margin)).length(), btScalar(1e-4))
            << "on the box's surface";
      } else {
        EXPECT_LT((got->point - at).length(), btScalar(1e-4));
        EXPECT_LT(got->normal.dot(to - from), 0) << "facing the ray";
      }
    }
  }
  EXPECT_GT(hits, 800);
  EXPECT_GT(misses, 200);
}

}  // namespace
}  // namespace physics_test
