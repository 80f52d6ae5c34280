#pragma once
// The sound-effect player: one output, one named effect at a time (a new one cuts the last).
#include <string>

#include "engine/engine.h"

namespace game {

class SoundManager : public engine::Component {
  KEL_COMPONENT(SoundManager, engine::Component)
 public:
  static engine::Ref<SoundManager> instance;

  // Plays the clip stored as "SFX/" + name; a name with no clip leaves the output silent.
  void playsoundcall(std::string name);
  engine::AudioSource* output() const { return GetComponent<engine::AudioSource>(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
