#pragma once
namespace game {
// Makes the music and sound players' component types known by name to scene files. Called once at
// start-up.
void RegisterAudioTypes();
}  // namespace game
