/*
 * Stands in for playback by keeping one end time per source on the engine's unscaled clock, which
 * play sets and isPlaying compares with now.
 */
#include "desktop/silent_audio.h"

#include "engine/core/engine.h"

namespace desktop {
namespace {
double now() { return engine::Engine::current() ? engine::Engine::current()->clock().preciseUnscaledTime : 0; }
}  // namespace

void SilentAudio::play(engine::SoundSource& source) {
  playing_.erase(&source);
  // A looping source gets an end time no clock reaches.
  if (source.clip && source.isShownAndEnabled()) playing_[&source] = source.loop ? 1e300 : now() + source.clip->length;
}

bool SilentAudio::isPlaying(const engine::SoundSource& source) const {
  auto it = playing_.find(&source);
  return it != playing_.end() && now() < it->second;
}

}  // namespace desktop
