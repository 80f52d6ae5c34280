#pragma once
// Audio sources play clips through a back end: the headless one records what played (tests and
// the runner's `print sounds`), the desktop one mixes through SDL2_mixer.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

class SoundSource;

struct SoundClip {
  std::string name;  // resource path it was loaded by, e.g. "SFX/pickup"
  std::filesystem::path file;
  float length = 0;  // seconds
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved; empty until a back end asks for them
};

// Loads "<resource>.wav"; null when there is none (a missing sound is silent, not an error).
std::shared_ptr<SoundClip> LoadSoundClip(const std::string& resourcePath);
// Reads the PCM data of a clip (the desktop back end needs it; headless runs never do).
bool ReadAudioSamples(SoundClip& clip, std::string* error);

struct PlayRecord {
  std::string clip;  // resource path of the clip
  float volume;
  bool enabled;  // whether the output was enabled, i.e. whether anything was heard
  bool loop;
  std::string source;  // path of the playing object
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(SoundSource& source) = 0;
  virtual void stop(SoundSource& source) = 0;
  virtual bool isPlaying(const SoundSource& source) const = 0;
  // Volume, enabled flag or clip changed on a playing source.
  virtual void update(SoundSource& source) = 0;
  virtual void forget(SoundSource& source) = 0;
};

// The back end in use; the headless recorder unless the desktop edition installs its own.
AudioBackend& Audio();
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

// What the headless back end heard: every play since the last take.
class HeadlessAudio final : public AudioBackend {
 public:
  void play(SoundSource& source) override;
  void stop(SoundSource& source) override;
  bool isPlaying(const SoundSource& source) const override;
  void update(SoundSource&) override {}
  void forget(SoundSource& source) override;
  std::vector<PlayRecord> takePlays();
  const std::vector<PlayRecord>& plays() const { return plays_; }

 private:
  struct Playing {
    const SoundSource* source;
    double endsAt;  // unscaled clock; looping sources never end
  };
  std::vector<PlayRecord> plays_;
  size_t taken_ = 0;
  std::vector<Playing> playing_;
};
// The headless recorder, or null when another back end is installed.
HeadlessAudio* HeadlessAudioRecorder();

template <>
struct FieldCodec<std::shared_ptr<SoundClip>> {
  static void load(std::shared_ptr<SoundClip>& out, const json& j, LoadContext&) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError{"expected a clip resource path, got " + QuoteValue(j)};
    out = LoadSoundClip(j.get<std::string>());
    if (!out) throw FieldError{"no audio clip \"" + j.get<std::string>() + "\""};
  }
  static json dump(const std::shared_ptr<SoundClip>& v) { return v ? json(v->name) : json(nullptr); }
};

class SoundSource : public Component {
  KEL_COMPONENT(SoundSource, Component)
 public:
  std::shared_ptr<SoundClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnCreate = false;
  bool mute = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  void setVolume(float v);
  void setClip(std::shared_ptr<SoundClip> c);

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnRemoved() override;
};

}  // namespace engine
