/*
 * Plays engine sound sources through SDL_mixer, tying each source to a channel on its first play
 * and keeping that channel until forget. play finds the clip's converted chunk or makes it, sets
 * the volume through apply, then starts the channel. After that, update and refresh carry the
 * source's current settings to the channel. A voice with a null clip has nothing started, so both
 * skip it.
 */
#include "desktop/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "desktop/quiet_stderr.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace desktop {

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string* error) {
  // What went wrong comes back as SDL's one-line error; the sound libraries' own page of
  // diagnostics on a machine without a device would only bury it.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudio> out(new MixerAudio());
  // The device may have opened with other settings than those asked for, so chunkFor converts to
  // what is read back here.
  Mix_QuerySpec(&out->frequency_, &out->format_, &out->channels_);
  // Drops the mixer's default channels so that its count agrees with allocated_, which starts at
  // 0.
  Mix_AllocateChannels(0);
  return out;
}

MixerAudio::~MixerAudio() {
  // Playback must end before the chunks are freed, and their pcm buffers live on until the members
  // are destroyed after this body.
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const std::shared_ptr<engine::SoundClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  std::string error;
  if (clip->samples.empty() && !ReadAudioSamples(*clip, &error)) {
    engine::Log::Error("Sound " + clip->name + ": " + error);
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    engine::Log::Error("Sound " + clip->name + ": " + SDL_GetError());
    return nullptr;
  }
  Converted c;
  c.clip = clip;
  const size_t bytes = clip->samples.size() * sizeof(int16_t);
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
  c.pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(c.pcm.data(), clip->samples.data(), bytes);
  cvt.buf = c.pcm.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    engine::Log::Error("Sound " + clip->name + ": " + SDL_GetError());
    return nullptr;
  }
  c.pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk borrows pcm's memory without copying it. Moving the vector into the map keeps that
  // buffer's address, but resizing it later could leave the chunk dangling.
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  if (!c.chunk) return nullptr;
  // The samples are in the chunk now; the clip need not hold them twice.
  clip->samples.clear();
  clip->samples.shrink_to_fit();
  return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

int MixerAudio::channelFor(const engine::SoundSource& source) {
  auto it = voices_.find(&source);
  if (it != voices_.end()) return it->second.channel;
  if (freeChannels_.empty()) {
    const int grown = allocated_ + 16;
    Mix_AllocateChannels(grown);
    // Pushed from high to low so that pop_back hands out the lowest first: the first growth gives
    // 0 to 15, the next 16 to 31.
    for (int c = grown - 1; c >= allocated_; --c) freeChannels_.push_back(c);
    allocated_ = grown;
  }
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  voices_[&source] = Voice{channel, nullptr};
  return channel;
}

void MixerAudio::apply(const engine::SoundSource& source, const Voice& voice) {
  const bool heard = !source.mute;
  const float gain = source.loop ? musicGain_ : effectsGain_;
  // With volume 0.5 and gain 0.5, the channel gets 0.25 * 128 = 32.
  Mix_Volume(voice.channel,
             heard ? static_cast<int>(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * gain * MIX_MAX_VOLUME)) : 0);
  const bool running = source.isShownAndEnabled();
  if (running && Mix_Paused(voice.channel)) Mix_Resume(voice.channel);
  // Mix_Playing also counts paused channels, hence the separate Mix_Paused test.
  if (!running && Mix_Playing(voice.channel) && !Mix_Paused(voice.channel)) Mix_Pause(voice.channel);
}

void MixerAudio::play(engine::SoundSource& source) {
  const int channel = channelFor(source);
  Mix_HaltChannel(channel);
  Voice& voice = voices_[&source];
  voice.clip = nullptr;
  // A disabled output plays nothing, as in the headless back end.
  if (!source.clip || !source.isShownAndEnabled()) return;
  Mix_Chunk* chunk = chunkFor(source.clip);
  if (!chunk) return;
  voice.clip = source.clip.get();
  apply(source, voice);
  Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0);
}

void MixerAudio::stop(engine::SoundSource& source) {
  if (auto it = voices_.find(&source); it != voices_.end()) {
    Mix_HaltChannel(it->second.channel);
    it->second.clip = nullptr;
  }
}

bool MixerAudio::isPlaying(const engine::SoundSource& source) const {
  auto it = voices_.find(&source);
  // A paused voice still counts as playing here.
  return it != voices_.end() && it->second.clip && Mix_Playing(it->second.channel);
}

void MixerAudio::update(engine::SoundSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end() || !it->second.clip) return;
  // A new clip on a playing source ends the old one; the caller plays the new one when it wants.
  if (it->second.clip != source.clip.get()) {
    Mix_HaltChannel(it->second.channel);
    it->second.clip = nullptr;
    return;
  }
  apply(source, it->second);
}

// voices_ holds bare pointers that refresh dereferences, so a source with a started voice must be
// forgotten before it is destroyed.
void MixerAudio::forget(engine::SoundSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  Mix_HaltChannel(it->second.channel);
  freeChannels_.push_back(it->second.channel);
  voices_.erase(it);
}

void MixerAudio::setGains(float music, float effects) {
  musicGain_ = std::clamp(music, 0.0f, 1.0f);
  effectsGain_ = std::clamp(effects, 0.0f, 1.0f);
  // Sounds already started take the new gains at once.
  refresh();
}

void MixerAudio::refresh() {
  for (auto& [source, voice] : voices_)
    if (voice.clip) apply(*source, voice);
}

}  // namespace desktop
