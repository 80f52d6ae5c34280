#pragma once
// The background-music player. Its output starts by itself (play on awake, looping, set in the
// scene) and plays on through every scene change.
#include <memory>
#include <vector>

#include "engine/engine.h"

namespace game {

class MusicManager : public engine::Component {
  KEL_COMPONENT(MusicManager, engine::Component)
 public:
  static engine::Ref<MusicManager> instance;

  std::vector<std::shared_ptr<engine::SoundClip>> songs;
  int currentSong = 0;

  void pauseMusic();
  void resumeMusic();
  void changeMusic();
  engine::SoundSource* output() const { return Get<engine::SoundSource>(); }

  void OnCreate() override;
  void OnBegin() override;
  void OnRemoved() override;
};

}  // namespace game
