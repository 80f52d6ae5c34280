#pragma once
// The camera report: while it is on, every frame in which the player has control (the main game,
// no fade, the on-screen controls up) is checked for what the camera shows, and counted per level:
//   bodyVisible    her head, chest and hips in sight (in the cart's view: the cart), chest on screen;
//   clearOfSolids  the camera and its whole near plane outside every solid;
//   outsideHer     the camera and its near plane outside her capsule, or her figure faded out;
//   guidance       the arrow on screen at a readable size and not hidden, or the edge marker up;
//   steady         the camera's place relative to her moved no more than a little since the last frame.
// `camera report on|off|clear` drives it; `print camera report` writes one JSON line per level.
namespace app {

class ScriptRunner;

// The `camera report` verb and the `print camera report` line.
void AddCameraReportVerbs(ScriptRunner& runner);

}  // namespace app
