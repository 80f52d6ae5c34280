#pragma once
// The bodies a cast may meet, nearest first: a walk of the broadphase's two trees (the bodies that
// moved lately and the ones at rest) along a segment widened by the cast shape's box. A branch
// that begins beyond the nearest hit found so far is never entered, so a cast that meets a wall
// near its start looks at little more than that wall; the broadphase's own ray walk goes to the
// segment's end whatever it has met.

#include <algorithm>
#include <limits>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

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
    // The fourth lane holds no axis: a NaN there is passed over like a face's.
    inverse_[3] = std::numeric_limits<btScalar>::quiet_NaN();
    reversed_[3] = false;
    lowShift_[3] = highShift_[3] = 0;
#if defined(__SSE__)
    inverse4_ = _mm_loadu_ps(inverse_);
    lowShift4_ = _mm_loadu_ps(lowShift_);
    highShift4_ = _mm_loadu_ps(highShift_);
    reversed4_ = _mm_cmplt_ps(inverse4_, _mm_setzero_ps());
#endif
  }

  // Whether the widened segment reaches `volume` before `best`.
  bool reaches(const btDbvtVolume& volume, btScalar best) const {
    return enter(volume, best + kSlack) <= best + kSlack;
  }

  // Calls `visit(proxy)` for each leaf the widened segment reaches before the nearest hit so far
  // (as a fraction of the segment, 1 at the start); `visit` returns the new nearest. Leaves come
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
#if defined(__SSE__)
    // All three axes at once (a walk tests a few dozen volumes a cast). A NaN lane drops out of a
    // max or a min: either returns its second operand when one operand is a NaN.
    const __m128 low = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&volume.Mins()[0]), lowShift4_), inverse4_);
    const __m128 high = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&volume.Maxs()[0]), highShift4_), inverse4_);
    __m128 in = _mm_or_ps(_mm_and_ps(reversed4_, high), _mm_andnot_ps(reversed4_, low));
    __m128 out = _mm_or_ps(_mm_and_ps(reversed4_, low), _mm_andnot_ps(reversed4_, high));
    in = _mm_max_ps(in, _mm_setzero_ps());
    out = _mm_min_ps(out, _mm_set1_ps(limit));
    in = _mm_max_ps(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(2, 3, 0, 1)));
    in = _mm_max_ps(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(1, 0, 3, 2)));
    out = _mm_min_ps(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(2, 3, 0, 1)));
    out = _mm_min_ps(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 0, 3, 2)));
    const btScalar near = _mm_cvtss_f32(in), far = _mm_cvtss_f32(out);
#else
    btScalar near = 0, far = limit;
    for (int axis = 0; axis < 3; ++axis) {
      const btScalar low = (volume.Mins()[axis] - lowShift_[axis]) * inverse_[axis];
      const btScalar high = (volume.Maxs()[axis] - highShift_[axis]) * inverse_[axis];
      const btScalar in = reversed_[axis] ? high : low;
      const btScalar out = reversed_[axis] ? low : high;
      near = in > near ? in : near;
      far = out < far ? out : far;
    }
#endif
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
        best = visit(static_cast<const btBroadphaseProxy*>(top.node->data));
        if (best <= 0) return best;
        continue;
      }
      Entry a{top.node->childs[0], enter(top.node->childs[0]->volume, reach())};
      Entry b{top.node->childs[1], enter(top.node->childs[1]->volume, reach())};
      if (a.enter > b.enter) std::swap(a, b);
      // Farther first onto the stack, so the nearer is taken next. A full stack (a degenerate tree)
      // falls back to a walk of its own for the farther branch: slower, never wrong.
      if (b.enter <= reach()) {
        if (size < kStackDepth - 1)
          stack[size++] = b;
        else
          best = walkTree(b.node, best, visit);
      }
      if (a.enter <= reach()) stack[size++] = a;
    }
    return best;
  }

  static constexpr btScalar kMiss = std::numeric_limits<btScalar>::infinity();
  static constexpr btScalar kSlack = btScalar(1e-4);

  btScalar inverse_[4];
  bool reversed_[4];
  btScalar lowShift_[4], highShift_[4];
#if defined(__SSE__)
  __m128 inverse4_, lowShift4_, highShift4_, reversed4_;
#endif
};

}  // namespace engine::physics
