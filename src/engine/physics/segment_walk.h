#pragma once
// The bodies a cast may meet, nearest first: a walk of the broadphase's two trees (the bodies that
// moved lately and the ones at rest) along a segment widened by the cast shape's box. A branch
// that begins beyond the nearest hit found so far is never entered, so a cast that meets a wall
// near its start looks at little more than that wall; the broadphase's own ray walk goes to the
// segment's end whatever it has met.

#include <algorithm>
#include <limits>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine::physics {

class SegmentWalk {
 public:
  // `boxMin`/`boxMax`: the cast shape's bounds about its centre (zero for a ray).
  SegmentWalk(const btVector3& from, const btVector3& to, const btVector3& boxMin, const btVector3& boxMax) {
    const btVector3 d = to - from;
    for (int axis = 0; axis < 3; ++axis) {
      // A segment flat along an axis gets an infinite inverse there: a box it lies outside of then
      // comes out at infinity, and one whose face it lies on gives a NaN that the comparisons
      // below pass over (counted as inside, as a face should be).
      inverse_[axis] = 1 / d[axis];
      reversed_[axis] = inverse_[axis] < 0;
      // A volume's lower face meets the shape's upper side first, and its upper face the lower side.
      lowShift_[axis] = from[axis] + boxMax[axis];
      highShift_[axis] = from[axis] + boxMin[axis];
    }
  }

  // Calls `visit(proxy, best)` for each leaf the widened segment reaches before `best`, the
  // fraction of the nearest hit so far (1 at the start); `visit` returns the new best. Leaves come
  // nearest entry first, the resting bodies' tree before the movers' (it holds most of what a
  // cast meets, so the movers' tree is mostly cut short).
  template <class Visit>
  btScalar walk(const btDbvtBroadphase& broadphase, Visit&& visit) const {
    btScalar best = 1;
    for (const btDbvt* tree : {&broadphase.m_sets[1], &broadphase.m_sets[0]}) {
      if (best <= 0) break;
      if (tree->m_root) best = walkTree(tree->m_root, best, visit);
    }
    return best;
  }

 private:
  static constexpr int kStackDepth = 64;  // a tree this deep would hold far more bodies than a scene
  struct Entry {
    const btDbvtNode* node;
    btScalar enter;
  };

  // Where along the segment (0 … 1) the widened segment enters `volume`, or a value above `limit`
  // when it misses it or enters only after `limit`.
  btScalar enter(const btDbvtVolume& volume, btScalar limit) const {
    btScalar near = 0, far = limit;
    for (int axis = 0; axis < 3; ++axis) {
      const btScalar low = (volume.Mins()[axis] - lowShift_[axis]) * inverse_[axis];
      const btScalar high = (volume.Maxs()[axis] - highShift_[axis]) * inverse_[axis];
      const btScalar in = reversed_[axis] ? high : low;
      const btScalar out = reversed_[axis] ? low : high;
      near = in > near ? in : near;
      far = out < far ? out : far;
    }
    return near <= far ? near : kMiss;
  }

  template <class Visit>
  btScalar walkTree(const btDbvtNode* root, btScalar best, Visit& visit) const {
    // A hit's fraction comes from the contact algorithm, the entry from the bounds; the slack keeps
    // rounding between the two from cutting off a body hit right at the edge of its box.
    const auto reach = [&best] { return best + kSlack; };
    Entry stack[kStackDepth];
    int size = 0;
    const btScalar rootEnter = enter(root->volume, reach());
    if (rootEnter > reach()) return best;
    stack[size++] = {root, rootEnter};
    while (size > 0) {
      const Entry top = stack[--size];
      if (top.enter > reach()) continue;
      if (top.node->isleaf()) {
        best = visit(static_cast<const btBroadphaseProxy*>(top.node->data), best);
        if (best <= 0) return best;
        continue;
      }
      Entry a{top.node->childs[0], enter(top.node->childs[0]->volume, reach())};
      Entry b{top.node->childs[1], enter(top.node->childs[1]->volume, reach())};
      if (a.enter > b.enter) std::swap(a, b);
      // Farther first onto the stack, so the nearer is taken next. A full stack (a degenerate tree)
      // falls back to a walk of its own for the farther branch: slower, never wrong.
      if (b.enter <= reach()) {
        if (size < kStackDepth - 1) stack[size++] = b;
        else best = walkTree(b.node, best, visit);
      }
      if (a.enter <= reach()) stack[size++] = a;
    }
    return best;
  }

  static constexpr btScalar kMiss = std::numeric_limits<btScalar>::infinity();
  static constexpr btScalar kSlack = btScalar(1e-4);

  btScalar inverse_[3];
  bool reversed_[3];
  btScalar lowShift_[3], highShift_[3];
};

}  // namespace engine::physics
