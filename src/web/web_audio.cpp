/*
 * Plays the engine's sound sources through the browser, one voice per source. A clip is handed
 * over once and then known by its number; play starts a voice, update and refresh push gain and
 * running state to it, and stop or forget ends it. A voice's clip pointer is set only from a
 * started play until it is ended here. voices_ is keyed by source address and refresh reads
 * through those keys, so a source must be forgotten before it is destroyed.
 */
#include "web/web_audio.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"

extern "C" {
int kel_web_audio_clip(int id, const int16_t* samples, int frames, int channels, int rate);
void kel_web_audio_play(int voice, int clip, int loop, float gain);
void kel_web_audio_stop(int voice);
void kel_web_audio_set(int voice, float gain, int running);
int kel_web_audio_playing(int voice);
}

namespace web {

WebAudio::~WebAudio() {
  for (const auto& [source, voice] : voices_) kel_web_audio_stop(voice.id);
}

int WebAudio::clipFor(const std::shared_ptr<engine::SoundClip>& clip) {
  if (auto it = clips_.find(clip.get()); it != clips_.end()) return it->second.first;
  std::string error;
  if (clip->samples.empty() && !ReadAudioSamples(*clip, &error)) {
    engine::Log::Error("Sound " + clip->name + ": " + error);
    // 0 stands for no clip. A failure is not remembered, so the next play of the clip tries again.
    return 0;
  }
  const int channels = std::max(clip->channels, 1);
  const int id = nextClip_++;
  // A frame is one sample for each channel: 88200 samples in 2 channels are 44100 frames.
  if (!kel_web_audio_clip(id, clip->samples.data(), int(clip->samples.size()) / channels, channels, clip->sampleRate)) {
    engine::Log::Error("Sound " + clip->name + ": the browser refused its format (" + std::to_string(channels) +
                       " channel(s) at " + std::to_string(clip->sampleRate) + " Hz)");
    return 0;
  }
  // The samples are in the browser's buffer now; the clip need not hold them twice.
  clip->samples.clear();
  clip->samples.shrink_to_fit();
  clips_.emplace(clip.get(), std::make_pair(id, clip));
  return id;
}

void WebAudio::apply(const engine::SoundSource& source, const Voice& voice) {
  // The loop flag decides which gain applies: a looping source at volume 0.8 with a music gain of
  // 0.5 plays at 0.4.
  const float gain =
      source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * (source.loop ? musicGain_ : effectsGain_);
  kel_web_audio_set(voice.id, gain, source.isShownAndEnabled() ? 1 : 0);
}

void WebAudio::play(engine::SoundSource& source) {
  Voice& voice = voices_[&source];
  // 0 marks a voice not yet numbered; a source keeps its number until it is forgotten.
  if (voice.id == 0) voice.id = nextVoice_++;
  kel_web_audio_stop(voice.id);
  // Cleared first, so that each early return below leaves the source not playing.
  voice.clip = nullptr;
  // A disabled output plays nothing, as in the headless back end.
  if (!source.clip || !source.isShownAndEnabled()) return;
  const int clip = clipFor(source.clip);
  if (clip == 0) return;
  voice.clip = source.clip.get();
  const float gain =
      source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * (source.loop ? musicGain_ : effectsGain_);
  kel_web_audio_play(voice.id, clip, source.loop ? 1 : 0, gain);
}

void WebAudio::stop(engine::SoundSource& source) {
  if (auto it = voices_.find(&source); it != voices_.end()) {
    kel_web_audio_stop(it->second.id);
    it->second.clip = nullptr;
  }
}

bool WebAudio::isPlaying(const engine::SoundSource& source) const {
  auto it = voices_.find(&source);
  // The clip pointer stays set after a sound runs out by itself, so the browser is asked as well.
  return it != voices_.end() && it->second.clip && kel_web_audio_playing(it->second.id);
}

void WebAudio::update(engine::SoundSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end() || !it->second.clip) return;
  // A new clip on a playing source ends the old one; the caller plays the new one when it wants.
  if (it->second.clip != source.clip.get()) {
    kel_web_audio_stop(it->second.id);
    it->second.clip = nullptr;
    return;
  }
  apply(source, it->second);
}

void WebAudio::forget(engine::SoundSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  kel_web_audio_stop(it->second.id);
  voices_.erase(it);
}

void WebAudio::setGains(float music, float effects) {
  musicGain_ = std::clamp(music, 0.0f, 1.0f);
  effectsGain_ = std::clamp(effects, 0.0f, 1.0f);
  // Sounds already started take the new gains at once.
  refresh();
}

void WebAudio::refresh() {
  for (auto& [source, voice] : voices_)
    if (voice.clip) apply(*source, voice);
}

}  // namespace web
