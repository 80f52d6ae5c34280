/*
 * Gives the screens one route to the fader, the audio players and the ad controller, looking up
 * each persistent object at call time.
 */
#include "shell/screen_actions.h"

#include "ads/AdController.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/fader/fader.h"

namespace game {

void FadeToBlack(const std::string& scene, float rate) { platform::Fader::FadeTo(scene, glm::vec4(0, 0, 0, 1), rate); }

void PlayScreenSound(const std::string& name) {
  if (SoundManager* player = SoundManager::instance.get())
    player->playsoundcall(name);
  else
    engine::Log::Error("No sound player: \"" + name + "\" not played.");
}

void SetMusicVolume(float volume) {
  MusicManager* music = MusicManager::instance.get();
  // A player without an output is treated like no player.
  if (music && music->output())
    music->output()->setVolume(volume);
  else
    engine::Log::Error("No music player: volume not set.");
}

AdController* Ads(const char* operation) {
  AdController* ads = AdController::Instance.get();
  // Logged here, so callers only need to test the result for null.
  if (!ads) engine::Log::Error(std::string("No ad controller: ") + operation + " skipped.");
  return ads;
}

}  // namespace game
