/*
 * Turns counted draw calls and frame times into one line of text, rebuilt about twice a second.
 */
#include "desktop/frame_overlay.h"

#include <cstdio>

namespace desktop {
namespace {
long g_drawCalls = 0;  // the render thread is the main thread
}  // namespace

void CountDrawCall() { ++g_drawCalls; }

void FrameOverlay::frameDone(double seconds) {
  draws_ = g_drawCalls;
  g_drawCalls = 0;
  sum_ += seconds;
  ++frames_;
  // An empty text_ lets the first call through at once, so its line rests on one frame.
  if (sum_ < 0.5 && !text_.empty()) return;
  const double each = frames_ > 0 ? sum_ / frames_ : 0;
  char line[96];
  std::snprintf(line, sizeof line, "%.1f ms  %.0f fps  %ld draw calls", each * 1000.0, each > 0 ? 1.0 / each : 0.0,
                draws_);
  text_ = line;
  sum_ = 0;
  frames_ = 0;
}

}  // namespace desktop
