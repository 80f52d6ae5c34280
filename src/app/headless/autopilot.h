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
  // Start from the screen on show (the launch screen, at start-up) and go through the menu, the
  // level tile and the loading screen, as a player does; otherwise the main game is loaded at once.
  bool fromMenu = false;
  // When set, the run stops (outcome "until") as soon as the object at this path is shown, and
  // leaves the level where it is: a script can then look at that moment.
  std::string until;
  // Play by sight alone: walk where the drawn guidance points, turn the view by dragging, answer the
  // panels from what they show (SightedPilot, SightedAnswers); no target, zone or route is read.
  bool bySight = false;
};

// Plays level N until a result scene or a dead end. Loaded at once, it stores "selected" = N
// first. Through the menus, a locked tile N is unlocked once the menu is up, as if the levels
// before it had been played; the pop-ups and ads on the way are answered as a person would.
AutopilotResult Autoplay(ScriptRunner& runner, int level, const AutopilotOptions& options = {});

// The `autoplay N [--from-menu] [--by-sight] [until PATH]` verb.
void AddAutoplayVerb(ScriptRunner& runner);

}  // namespace app
