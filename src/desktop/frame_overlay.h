#pragma once
// What F3 shows over the game: how long frames take, how many there are a second, and how many
// draw calls the last frame made. Frame times are averaged over half a second so the figures
// can be read.
#include <string>

namespace desktop {

// Every glDraw* call of the renderers counts here.
void CountDrawCall();

class FrameOverlay {
 public:
  // Called once per shown frame with the real seconds since the previous one; takes the draw
  // calls counted since the last call.
  void frameDone(double seconds);
  // "16.7 ms  60 fps  42 draw calls"; empty before the first half second.
  const std::string& text() const { return text_; }
  bool shown = false;

 private:
  double sum_ = 0;
  int frames_ = 0;
  long draws_ = 0;
  std::string text_;
};

}  // namespace desktop
