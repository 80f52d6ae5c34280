#pragma once
// The autopilot: plays one level of the main game as a person would. It reads only what a player
// sees — the guidance arrow and what it points at, the character and the camera on screen, which
// buttons are up and usable, the labels — and acts only through the screen: taps buttons and
// holds the thumb stick. Every step it takes is one JSON line; the last line tells the outcome.
#include <string>

namespace app {

class ScriptRunner;

struct AutopilotResult {
  std::string outcome;   // the scene reached ("complete", "failed"), or "stuck"
  std::string timeLeft;  // the countdown label as last seen in the level
  double gameSeconds = 0;
  long frames = 0;
};

struct AutopilotOptions {
  // Game time after which a run that has reached no result scene gives up as "stuck".
  double giveUpAfter = 900;
};

// Stores "selected" = level, loads the main game and plays until a result scene or a dead end.
AutopilotResult Autoplay(ScriptRunner& runner, int level, const AutopilotOptions& options = {});

// The `autoplay N` verb.
void AddAutoplayVerb(ScriptRunner& runner);

}  // namespace app
