#pragma once
// What a smoke test can tell about a picture without looking at it.
#include <cstddef>

#include "platform/http/image.h"

namespace desktop_test {

struct PictureStats {
  size_t distinctColours = 0;  // after dropping the low 3 bits of each channel
  double commonestShare = 0;   // share of pixels in the most frequent (reduced) colour
};

PictureStats Measure(const platform::http::Image& image);
// Mean absolute difference per channel, 0..255; pictures of different sizes differ by 255.
double MeanDifference(const platform::http::Image& a, const platform::http::Image& b);

// The part of `image` from (x, y) (top left, pixels), `w` by `h`, clipped to the picture.
platform::http::Image Crop(const platform::http::Image& image, int x, int y, int w, int h);
// Share of the pixels whose red, green and blue pass `test`.
template <class Test>
double ShareWhere(const platform::http::Image& image, Test test) {
  const size_t pixels = image.rgba.size() / 4;
  size_t n = 0;
  for (size_t i = 0; i < pixels; ++i)
    if (test(int(image.rgba[i * 4]), int(image.rgba[i * 4 + 1]), int(image.rgba[i * 4 + 2]))) ++n;
  return pixels ? static_cast<double>(n) / static_cast<double>(pixels) : 0.0;
}

}  // namespace desktop_test
