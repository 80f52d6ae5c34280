#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "desktop/window_icon.h"

namespace {

struct Pixel {
  std::uint8_t r, g, b, a;
};

Pixel At(const std::vector<std::uint8_t>& icon, int size, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
  return {icon[i], icon[i + 1], icon[i + 2], icon[i + 3]};
}

// A picture, not a blank: a rounded tile (clear corners, solid middle) holding the house's
// colours, at the sizes title bars and task bars ask for.
TEST(WindowIcon, IsARoundedTileWithAHouseOnItAtEverySize) {
  for (int size : {16, 32, 64, 128}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> icon = desktop::PaintWindowIcon(size);
    ASSERT_EQ(icon.size(), static_cast<size_t>(size * size * 4));
    EXPECT_EQ(At(icon, size, 0, 0).a, 0) << "corners are clear";
    EXPECT_EQ(At(icon, size, size - 1, size - 1).a, 0);
    const Pixel roof = At(icon, size, size / 2, size * 30 / 100);
    EXPECT_EQ(roof.a, 255);
    EXPECT_GT(roof.r, roof.g + 80) << "the pink roof over the middle";
    const Pixel lawn = At(icon, size, size / 8 + 1, size * 92 / 100);
    EXPECT_GT(lawn.g, lawn.r) << "green along the bottom";
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i < icon.size(); i += 4)
      if (icon[i + 3] == 255) colours.insert(icon[i] << 16 | icon[i + 1] << 8 | icon[i + 2]);
    EXPECT_GE(colours.size(), 5u);
  }
}

}  // namespace
