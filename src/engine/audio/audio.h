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

class AudioSource;

struct AudioClip {
  std::string name;               // resource path it was loaded by, e.g. "SFX/pickup"
  std::filesystem::path file;
  float length = 0;               // seconds
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;   // interleaved; empty until a back end asks for them
};

// Loads "<resource>.wav"; null when there is none (a missing sound is silent, not an error).
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& resourcePath);
// Reads the PCM data of a clip (the desktop back end needs it; headless runs never do).
bool ReadAudioSamples(AudioClip& clip, std::string* error);

struct PlayRecord {
  std::string clip;   // resource path of the clip
  float volume;
  bool enabled;       // whether the output was enabled, i.e. whether anything was heard
  bool loop;
  std::string source; // path of the playing object
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(AudioSource& source) = 0;
  virtual void stop(AudioSource& source) = 0;
  virtual bool isPlaying(const AudioSource& source) const = 0;
  // Volume, enabled flag or clip changed on a playing source.
  virtual void update(AudioSource& source) = 0;
  virtual void forget(AudioSource& source) = 0;
};

// The back end in use; the headless recorder unless the desktop edition installs its own.
AudioBackend& Audio();
void SetAudioBackend(std::unique_ptr<AudioBackend> backend);

// What the headless back end heard: every play since the last take.
class HeadlessAudio final : public AudioBackend {
 public:
  void play(AudioSource& source) override;
  void stop(AudioSource& source) override;
  bool isPlaying(const AudioSource& source) const override;
  void update(AudioSource&) override {}
  void forget(AudioSource& source) override;
  std::vector<PlayRecord> takePlays();
  const std::vector<PlayRecord>& plays() const { return plays_; }

 private:
  struct Playing {
    const AudioSource* source;
    double endsAt;  // unscaled clock; looping sources never end
  };
  std::vector<PlayRecord> plays_;
  size_t taken_ = 0;
  std::vector<Playing> playing_;
};
// The headless recorder, or null when another back end is installed.
HeadlessAudio* HeadlessAudioRecorder();

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void load(std::shared_ptr<AudioClip>& out, const json& j, LoadContext&) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError{"expected a clip resource path, got " + j.dump()};
    out = LoadAudioClip(j.get<std::string>());
    if (!out) throw FieldError{"no audio clip \"" + j.get<std::string>() + "\""};
  }
  static json dump(const std::shared_ptr<AudioClip>& v) { return v ? json(v->name) : json(nullptr); }
};

class AudioSource : public Component {
  KEL_COMPONENT(AudioSource, Component)
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  void setVolume(float v);
  void setClip(std::shared_ptr<AudioClip> c);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
