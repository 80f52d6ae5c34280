#pragma once
// Renders a recipe to mono samples and converts them to 16-bit PCM. Same recipe, same samples.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "recipe.h"

namespace sfx {

// The recipe reads fine but cannot be rendered faithfully (its mix would clip, for one).
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Audio {
  int sampleRate = 22050;
  std::vector<double> samples;  // full scale is +-1

  double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

Audio render(const Recipe& recipe);

// Rounds to the nearest step; the caller has already made sure nothing exceeds full scale.
std::vector<std::int16_t> toPcm16(const Audio& audio);

}  // namespace sfx
