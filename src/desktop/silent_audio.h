#pragma once
// The sound output when there is no audio device: nothing is heard, but sources still report
// playing for as long as their clip lasts, so game code that waits for a sound behaves the same.
// Unlike the headless recorder it keeps no history, so a long session does not grow.
#include <map>

#include "engine/audio/audio.h"

namespace desktop {

class SilentAudio final : public engine::AudioBackend {
 public:
  void play(engine::SoundSource& source) override;
  void stop(engine::SoundSource& source) override { playing_.erase(&source); }
  bool isPlaying(const engine::SoundSource& source) const override;
  void update(engine::SoundSource&) override {}
  void forget(engine::SoundSource& source) override { playing_.erase(&source); }

 private:
  std::map<const engine::SoundSource*, double> playing_;  // source → unscaled time it ends
};

}  // namespace desktop
