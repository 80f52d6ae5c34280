#pragma once
// The browser's main loop: the page calls back once per animation frame (requestAnimationFrame),
// at the screen's own rate, and pauses the calls while the tab is hidden. Each tick is given the
// real seconds since the one before, at most 0.1 so a stall (a hidden tab, a slow phone) does not
// turn into a leap, as on the desktop.
#include <functional>

namespace web {

inline constexpr float kLongestTick = 0.1f;

// Seconds between two of the page's clock readings (milliseconds), held to (0, kLongestTick];
// the first tick (no earlier reading: previous < 0) is one 60th.
float TickSeconds(double previousMs, double nowMs);

// Starts calling `tick` every animation frame and returns at once; the program keeps running
// after main() returns, the page's runtime being kept alive.
void StartMainLoop(std::function<void(float seconds)> tick);
// No more ticks after the one that calls it.
void StopMainLoop();

}  // namespace web
