#pragma once
// Steps every active animator and clip player: Normal-mode animators and all clip players after
// game OnFrame, scheduled calls and routines; InPhysicsStep animators in each fixed step.
// Components join while enabled in an active object; nothing else needs to register them.
#include <cstddef>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Engine;
class Animator;
class Animation;

class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  void onUpdate() override;
  void onFixedStep() override;
  void onComponentDestroyed(Component& c) override;

  void add(Animator* a);
  void remove(Animator* a);
  void add(Animation* a);
  void remove(Animation* a);
  size_t animatorCount() const;
  size_t clipPlayerCount() const;

  // Whether a play or cross-fade made now falls within a step that has not yet evaluated the
  // component: the time already elapsed in that step must not count for the new state.
  bool insideFrameStep(double lastStamp) const;
  bool insideFixedStep(double lastStamp) const;
  double frameStamp() const;
  double fixedStamp() const;

 private:
  void compact();

  Engine& engine_;
  std::vector<Animator*> animators_;
  std::vector<Animation*> players_;
  double doneFrame_ = -1;  // stamps of the last finished passes
  double doneFixed_ = -1;
  int iterating_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
