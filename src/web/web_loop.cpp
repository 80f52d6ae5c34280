#include "web/web_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace web {
namespace {

struct Loop {
  std::function<void(float)> tick;
  double last = -1;
};

void OneFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  const double now = emscripten_get_now();
  const float seconds = TickSeconds(loop->last, now);
  loop->last = now;
  loop->tick(seconds);
}

}  // namespace

float TickSeconds(double previousMs, double nowMs) {
  if (previousMs < 0) return 1.0f / 60.0f;
  const double seconds = (nowMs - previousMs) / 1000.0;
  return static_cast<float>(std::clamp(seconds, 1e-4, static_cast<double>(kLongestTick)));
}

void StartMainLoop(std::function<void(float)> tick) {
  static Loop loop;  // lives as long as the page
  loop.tick = std::move(tick);
  // 0 frames a second: the browser's animation frames. No simulated endless loop: main returns.
  emscripten_set_main_loop_arg(OneFrame, &loop, 0, EM_FALSE);
}

void StopMainLoop() { emscripten_cancel_main_loop(); }

}  // namespace web
