#pragma once
// What every front-end screen does on its way out: fade to black, a click, an ad request. The
// persistent players and the ad controller come from the launch scene; a screen opened without
// them (a tool, a test of one screen) logs what it skipped instead of crashing.
#include <string>

namespace game {

class AdController;

// Fades to `scene` through opaque black at `rate` (larger is faster).
void FadeToBlack(const std::string& scene, float rate);
// Plays a named effect through the sound player.
void PlayScreenSound(const std::string& name);
// Sets the background music player's volume.
void SetMusicVolume(float volume);
// The live ad controller, or null (with a log line naming `operation`).
AdController* Ads(const char* operation);

}  // namespace game
