/*
 * Reduces RGBA pictures to numbers that tests hold against thresholds, and cuts out regions to be
 * measured on their own. The measures ignore alpha.
 */
#include "png_stats.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace desktop_test {

PictureStats Measure(const platform::http::Image& image) {
  std::unordered_map<std::uint32_t, size_t> counts;
  const size_t pixels = image.rgba.size() / 4;
  for (size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    // Five bits per channel pack into a 15-bit key: (255, 128, 7) becomes 31, 16, 0, giving 32256.
    ++counts[(std::uint32_t(p[0] >> 3) << 10) | (std::uint32_t(p[1] >> 3) << 5) | std::uint32_t(p[2] >> 3)];
  }
  PictureStats s;
  s.distinctColours = counts.size();
  size_t most = 0;
  for (const auto& [colour, n] : counts) most = n > most ? n : most;
  // A picture without pixels counts as wholly one colour, so a check for a low share fails on it.
  s.commonestShare = pixels ? static_cast<double>(most) / static_cast<double>(pixels) : 1.0;
  return s;
}

double MeanDifference(const platform::http::Image& a, const platform::http::Image& b) {
  // Equal dimensions stand in for equal buffer lengths, as the loop indexes b by a's length.
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 255;
  double sum = 0;
  size_t channels = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    ++channels;
  }
  return sum / static_cast<double>(channels);
}

platform::http::Image Crop(const platform::http::Image& image, int x, int y, int w, int h) {
  platform::http::Image out;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The ends use the unclipped x and y, so x = -5 with w = 10 keeps columns 0 to 4.
  const int x1 = std::min(x + w, image.width), y1 = std::min(y + h, image.height);
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.rgba.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  for (int row = y0; row < y1; ++row) {
    const auto* start =
        &image.rgba[(static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(x0)) * 4];
    out.rgba.insert(out.rgba.end(), start, start + static_cast<size_t>(out.width) * 4);
  }
  return out;
}

}  // namespace desktop_test
