#pragma once
// Seeds the saved progress on the very first launch.
#include "engine/engine.h"

namespace game {

class userdata : public engine::Component {
  KEL_COMPONENT(userdata, engine::Component)
 public:
  static engine::Ref<userdata> instance;

  void OnCreate() override;
  void OnBegin() override;
  void OnRemoved() override;
};

// The first-run values: every key, in the order they are written.
void SeedFirstRun();

}  // namespace game
