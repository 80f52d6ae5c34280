/*
 * Sizes the canvas's drawing buffer to its laid-out CSS size times the clamped pixel density, and
 * uses that same pair of sizes to turn page points into buffer pixels with y flipped.
 */
#include "web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

extern "C" {
// js/canvas.js
double kel_canvas_left(const char* selector);
double kel_canvas_top(const char* selector);
}

namespace web {

Canvas::Canvas(std::string selector) : selector_(std::move(selector)) { fit(); }

bool Canvas::fit() {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size(selector_.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  w = std::max(w, 1.0);
  h = std::max(h, 1.0);
  const double density = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxDensity);
  const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(w * density))),
                        std::max(1, static_cast<int>(std::lround(h * density))));
  css_ = {w, h};
  // css_ is stored before this return because fromCss divides by it. Setting a canvas's size
  // clears it, so an unchanged size must not reach the call below.
  if (size == drawable_) return false;
  drawable_ = size;
  emscripten_set_canvas_element_size(selector_.c_str(), size.x, size.y);
  return true;
}

glm::vec2 Canvas::fromCss(double x, double y) const {
  // With 390x844 CSS and a 780x1688 buffer, (100, 200) becomes (200, 1288).
  const double sx = drawable_.x / css_.x, sy = drawable_.y / css_.y;
  return {static_cast<float>(x * sx), static_cast<float>(drawable_.y - y * sy)};
}

glm::vec2 Canvas::cssOrigin() const {
  return {static_cast<float>(kel_canvas_left(selector_.c_str())), static_cast<float>(kel_canvas_top(selector_.c_str()))};
}

}  // namespace web
