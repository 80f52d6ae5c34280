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
  void playsoundcall(const std::string& name);
  engine::SoundSource* output() const { return Get<engine::SoundSource>(); }

  void OnCreate() override;
  void OnBegin() override;
  void OnRemoved() override;
};

}  // namespace game
