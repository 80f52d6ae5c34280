#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/engine.h"

namespace engine {

// Components leaving during a step (an event deactivating an object) are blanked and swept
// afterwards, so the lists never shift under the loops below.

void AnimationSystem::onUpdate() {
  const Clock& c = engine_.clock();
  const float dt = c.deltaTime;
  const double stamp = frameStamp();
  ++iterating_;
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]; a && a->updateMode != AnimatorClock::InPhysicsStep) a->Step(dt, stamp);
  for (size_t i = 0; i < players_.size(); ++i)
    if (Animation* p = players_[i]) p->Step(dt, stamp);
  --iterating_;
  doneFrame_ = stamp;
  compact();
}

void AnimationSystem::onFixedStep() {
  const float dt = engine_.clock().deltaTime;  // the fixed delta inside a fixed step
  const double stamp = fixedStamp();
  ++iterating_;
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]; a && a->updateMode == AnimatorClock::InPhysicsStep) a->Step(dt, stamp);
  --iterating_;
  doneFixed_ = stamp;
  compact();
}

void AnimationSystem::onComponentDestroyed(Component& c) {
  // OnDisabled has normally removed it already; this covers a component destroyed while enabled
  // on an object that never became active.
  if (c.type().isA(Animator::StaticType())) remove(static_cast<Animator*>(&c));
  if (c.type().isA(Animation::StaticType())) remove(static_cast<Animation*>(&c));
}

namespace {
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
bool blank(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  *it = nullptr;
  return true;
}
}  // namespace

void AnimationSystem::add(Animator* a) { addOnce(animators_, a); }
void AnimationSystem::add(Animation* a) { addOnce(players_, a); }
void AnimationSystem::remove(Animator* a) {
  dirty_ = blank(animators_, a) || dirty_;
  compact();
}
void AnimationSystem::remove(Animation* a) {
  dirty_ = blank(players_, a) || dirty_;
  compact();
}

void AnimationSystem::compact() {
  if (iterating_ > 0 || !dirty_) return;
  std::erase(animators_, nullptr);
  std::erase(players_, nullptr);
  dirty_ = false;
}

size_t AnimationSystem::animatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a != nullptr; }));
}
size_t AnimationSystem::clipPlayerCount() const {
  return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](auto* a) { return a != nullptr; }));
}

double AnimationSystem::frameStamp() const { return static_cast<double>(engine_.clock().frameCount); }
// The fixed clock moves before the step's OnStep calls, so it names the step in progress.
double AnimationSystem::fixedStamp() const { return engine_.clock().fixedTime; }

// Inside a step that is still to evaluate the component: the step has begun (the frame, or the
// fixed step) and neither the whole pass nor this component's own turn in it is over.
bool AnimationSystem::insideFrameStep(double lastStamp) const {
  const double now = frameStamp();
  return engine_.inFrame() && doneFrame_ != now && lastStamp != now;
}
bool AnimationSystem::insideFixedStep(double lastStamp) const {
  const double now = fixedStamp();
  return engine_.clock().inFixedStep && doneFixed_ != now && lastStamp != now;
}

}  // namespace engine
