#include "desktop/window_icon.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace desktop {
namespace {

// The icon's unit square: (0,0) bottom left, (1,1) top right.
bool inRoundedTile(glm::vec2 p) {
  constexpr float r = 0.22f;
  const glm::vec2 c = glm::clamp(p, glm::vec2(r), glm::vec2(1 - r));
  const glm::vec2 d = p - c;
  return p.x >= 0 && p.y >= 0 && p.x <= 1 && p.y <= 1 && d.x * d.x + d.y * d.y <= r * r;
}

bool inBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) { return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y; }

// The roof: a triangle from the eaves up to the ridge.
bool inRoof(glm::vec2 p) {
  constexpr float eaves = 0.52f, ridge = 0.86f, left = 0.14f, right = 0.86f;
  if (p.y < eaves || p.y > ridge) return false;
  const float half = (right - left) * 0.5f * (ridge - p.y) / (ridge - eaves);
  return std::abs(p.x - 0.5f) <= half;
}

glm::vec4 rgb(int hex) {
  return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, 1.0f};
}

// The colour at one point, back to front; transparent outside the tile.
glm::vec4 colourAt(glm::vec2 p) {
  if (!inRoundedTile(p)) return glm::vec4(0);
  glm::vec4 c = p.y < 0.2f ? rgb(0x66bb6a) : rgb(0x81d4fa);         // lawn, sky
  if (inBox(p, {0.22f, 0.18f}, {0.78f, 0.54f})) c = rgb(0xfff3e0);  // walls
  if (inRoof(p)) c = rgb(0xec407a);
  if (inBox(p, {0.43f, 0.18f}, {0.57f, 0.40f})) c = rgb(0x8d6e63);  // door
  if (inBox(p, {0.28f, 0.34f}, {0.39f, 0.45f}) || inBox(p, {0.61f, 0.34f}, {0.72f, 0.45f})) c = rgb(0x4fc3f7);
  return c;
}

}  // namespace

std::vector<std::uint8_t> PaintWindowIcon(int size) {
  size = std::max(size, 1);
  std::vector<std::uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  // Four by four samples a pixel: smooth edges at the small sizes a title bar shows.
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum(0);
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const glm::vec2 p((x + (sx + 0.5f) / kSamples) / size, 1.0f - (y + (sy + 0.5f) / kSamples) / size);
          const glm::vec4 c = colourAt(p);
          sum += glm::vec4(glm::vec3(c) * c.a, c.a);  // colours weighted by their cover
        }
      const float alpha = sum.a / (kSamples * kSamples);
      const glm::vec3 colour = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
      std::uint8_t* px = &out[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      for (int i = 0; i < 3; ++i)
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[i], 0.0f, 1.0f) * 255));
      px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
  return out;
}

}  // namespace desktop
