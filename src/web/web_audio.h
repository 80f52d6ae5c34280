#pragma once
// The web edition's sound output over Web Audio (src/web/js/audio.js): what the desktop's mixer
// does, one voice per SoundSource, clips turned into the browser's buffers once and kept, and the
// source's enabled flag, mute, volume and loop deciding what is heard. A disabled source pauses
// and resumes where it was, so the music keeps its place.
#include <map>
#include <memory>

#include "engine/audio/audio.h"

namespace web {

class WebAudio final : public engine::AudioBackend {
 public:
  WebAudio() = default;
  ~WebAudio() override;

  void play(engine::SoundSource& source) override;
  void stop(engine::SoundSource& source) override;
  bool isPlaying(const engine::SoundSource& source) const override;
  void update(engine::SoundSource& source) override;
  void forget(engine::SoundSource& source) override;

  // Once a frame: game code may write `volume` or `mute` directly, without telling us.
  void refresh();
  // The player's volumes, 0 to 1: looping sources (the music) and the rest (effects).
  void setGains(float music, float effects);

 private:
  struct Voice {
    int id = 0;
    const engine::SoundClip* clip = nullptr;  // what the voice was started with
  };
  int clipFor(const std::shared_ptr<engine::SoundClip>& clip);
  void apply(const engine::SoundSource& source, const Voice& voice);

  float musicGain_ = 1, effectsGain_ = 1;
  std::map<const engine::SoundClip*, std::pair<int, std::shared_ptr<engine::SoundClip>>> clips_;
  std::map<const engine::SoundSource*, Voice> voices_;
  int nextClip_ = 1, nextVoice_ = 1;
};

}  // namespace web
