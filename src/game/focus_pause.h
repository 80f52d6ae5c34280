#pragma once
// Losing the window's focus (the app going to the background) pauses a level being played, so
// a countdown never runs out behind another window.
namespace game {

// Listens for focus changes from the first call on; later calls do nothing.
void PauseOnFocusLoss();

}  // namespace game
