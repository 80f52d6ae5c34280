#pragma once
// The desktop's sound output: every SoundSource gets a mixer channel of its own, clips are
// converted once to the device's format and kept, and the source's enabled flag, mute, volume
// and loop decide what is heard. A disabled source pauses (and resumes where it was when it is
// enabled again, so the music keeps its place).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace desktop {

class MixerAudio final : public engine::AudioBackend {
 public:
  // Opens the audio device. Null, with the reason in `error`, when there is none.
  static std::unique_ptr<MixerAudio> Open(std::string* error);
  ~MixerAudio() override;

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
  MixerAudio() = default;
  float musicGain_ = 1, effectsGain_ = 1;
  struct Converted {
    std::shared_ptr<engine::SoundClip> clip;  // keeps the clip the chunk was made from alive
    std::vector<unsigned char> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel = -1;
    const engine::SoundClip* clip = nullptr;  // what the channel was started with
  };
  Mix_Chunk* chunkFor(const std::shared_ptr<engine::SoundClip>& clip);
  int channelFor(const engine::SoundSource& source);
  void apply(const engine::SoundSource& source, const Voice& voice);

  int frequency_ = 0, channels_ = 0;
  unsigned short format_ = 0;
  std::map<const engine::SoundClip*, Converted> chunks_;
  std::map<const engine::SoundSource*, Voice> voices_;
  std::vector<int> freeChannels_;
  int allocated_ = 0;
};

}  // namespace desktop
