#pragma once
// The page's canvas as the game's screen: its drawing buffer follows the size the page's layout
// gives it (the viewport inside the safe areas) times the screen's pixel density, and it turns the
// page's CSS coordinates into the engine's screen pixels (origin bottom left).
#include <string>

#include <glm/vec2.hpp>

namespace web {

class Canvas {
 public:
  // `selector`: the canvas's CSS selector ("#canvas").
  explicit Canvas(std::string selector);

  const std::string& selector() const { return selector_; }
  // Matches the drawing buffer to the canvas's laid-out size; true when that changed it.
  // Cheap enough to call every frame, which also covers turns of the phone and zooms that
  // raise no resize event.
  bool fit();
  glm::ivec2 drawableSize() const { return drawable_; }
  // A point in CSS pixels from the canvas's top left corner, in drawing-buffer pixels from its
  // bottom left corner.
  glm::vec2 fromCss(double x, double y) const;
  // Where the canvas's top left corner is in the viewport, CSS pixels.
  glm::vec2 cssOrigin() const;

  // Drawing-buffer pixels per CSS pixel are the screen's density, at most this: a phone's third
  // pixel per point would cost 2.25 times the shading of two for a picture the eye barely tells
  // apart.
  static constexpr double kMaxDensity = 2.0;

 private:
  std::string selector_;
  glm::ivec2 drawable_{1, 1};
  glm::dvec2 css_{1, 1};
};

}  // namespace web
