#pragma once
// Seeds the saved progress on the very first launch.
#include "engine/engine.h"

namespace game {

class userdata : public engine::Component {
  KEL_COMPONENT(userdata, engine::Component)
 public:
  static engine::Ref<userdata> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// The first-run values: every key, in the order they are written.
void SeedFirstRun();

}  // namespace game
