#pragma once
// The game's own pictures for the canvas's named sprites (store products, the speaker's portrait):
// a few rounded shapes each, painted by the UI batch, so no image file has to ship or be drawn.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace desktop {

// One shape of a picture, in the picture's unit square (0,0 bottom left, 1,1 top right).
// `roundness` rounds the corners by that share of the shape's shorter side (0.5: a disc or pill).
struct PaintStroke {
  glm::vec2 min, max;
  glm::vec4 color;
  float roundness = 0;
};

// The strokes of the picture named `sprite`, back to front; null for a name without a picture.
const std::vector<PaintStroke>* PaintedPicture(std::string_view sprite);

}  // namespace desktop
