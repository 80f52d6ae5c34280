#pragma once
// What a smoke test can tell about a picture without looking at it.
#include <cstddef>

#include "platform/http/image.h"

namespace desktop_test {

struct PictureStats {
  size_t distinctColours = 0;   // after dropping the low 3 bits of each channel
  double commonestShare = 0;    // share of pixels in the most frequent (reduced) colour
};

PictureStats Measure(const platform::http::Image& image);
// Mean absolute difference per channel, 0..255; pictures of different sizes differ by 255.
double MeanDifference(const platform::http::Image& a, const platform::http::Image& b);

}  // namespace desktop_test
