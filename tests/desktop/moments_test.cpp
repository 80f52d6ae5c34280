// Level moments staged by a script and rendered under Xvfb, each with a tolerant check that what a
// player needs to see is on the screen: the homework picture cut into pieces that differ, the
// store's product pictures and whole shopping list with the countdown left in view, a cut-scene
// that shows the mother at her chore, the mother in view while she walks in the shop and while she
// walks towards the camera in the hall, and the pause card opened by its key with the focus ring on
// RESUME.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "png_stats.h"
#include "shot_runner.h"

namespace fs = std::filesystem;
using platform::http::Image;

namespace {

// Her pink top, lit or in shade; nothing else in the house or the shop is that colour.
bool MotherPink(int r, int g, int b) { return r > 165 && g < 135 && b > 85 && b < 205 && r - g > 85; }
// A painted colour, as opposed to white, grey or a letter's ink.
bool Saturated(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 70; }

// From the 1920 x 1080 canvas the layout is written in to the 1280 x 720 picture.
int Px(double reference) { return static_cast<int>(reference * 2.0 / 3.0); }

struct Moment {
  const char* name;
  std::function<void(const Image&)> check;
};

void CheckHomework(const Image& shot) {
  // The loose pieces' centres, in board units (72 pixels each, the board's centre mid-screen).
  const double scatter[9][2] = {{6.9, -2.6}, {1.9, 0.0}, {4.4, 2.6},  {6.9, 0.0}, {1.9, -2.6},
                                {4.4, 0.0},  {1.9, 2.6}, {4.4, -2.6}, {6.9, 2.6}};
  std::vector<Image> pieces;
  for (const auto& p : scatter) {
    const int x = 640 + static_cast<int>(p[0] * 72), y = 360 - static_cast<int>(p[1] * 72);
    pieces.push_back(desktop_test::Crop(shot, x - 55, y - 55, 110, 110));
    EXPECT_GE(desktop_test::Measure(pieces.back()).distinctColours, 2u)
        << "piece at " << p[0] << "," << p[1] << " shows a picture, not one colour";
  }
  for (size_t a = 0; a < pieces.size(); ++a)
    for (size_t b = a + 1; b < pieces.size(); ++b)
      EXPECT_GT(desktop_test::MeanDifference(pieces[a], pieces[b]), 6.0) << "pieces " << a + 1 << " and " << b + 1;
  // The slots carry the faint picture: many shades, not nine plain squares.
  const Image grid = desktop_test::Crop(shot, 140, 140, 480, 480);
  EXPECT_GE(desktop_test::Measure(grid).distinctColours, 8u);
}

void CheckStore(const Image& shot) {
  // Every tile shows a painted product in its middle.
  for (int i = 0; i < 12; ++i) {
    const int col = i % 6, row = i / 6;
    const double cx = 960 + 165 + (col - 2.5) * 250, cy = 540 - (-70 + (0.5 - row) * 310);
    const Image middle = desktop_test::Crop(shot, Px(cx) - 40, Px(cy) - 40, 80, 80);
    EXPECT_GT(desktop_test::ShareWhere(middle, Saturated), 0.08) << "tile " << i;
  }
  // The list's sixth product lies wholly on the screen.
  const Image sixth = desktop_test::Crop(shot, Px(175 - 80) - 25, Px(540 + 130 + 335) - 25, 50, 50);
  EXPECT_EQ(sixth.height, 50);
  EXPECT_GT(desktop_test::ShareWhere(sixth, Saturated), 0.1);
  // The countdown's plate shows above the store: not the store's pink there.
  const Image timer = desktop_test::Crop(shot, 570, 15, 140, 50);
  EXPECT_LT(desktop_test::ShareWhere(timer, [](int r, int g, int b) { return r > 240 && g > 215 && b > 225; }), 0.2);
}

void CheckCutscene(const Image& shot) {
  EXPECT_GT(desktop_test::ShareWhere(shot, MotherPink), 0.01) << "the mother is in the picture";
}

void CheckShopWalk(const Image& shot) {
  const Image middle = desktop_test::Crop(shot, 440, 160, 400, 480);
  EXPECT_GT(desktop_test::ShareWhere(middle, MotherPink), 0.02) << "the mother is in view, not hidden by a shelf";
}

void CheckPauseFocus(const Image& shot) {
  // The ring stands just outside RESUME's left edge (the card's cream elsewhere), not REPLAY's.
  const auto ink = [](int r, int g, int b) { return std::max({r, g, b}) < 150; };
  const int left = Px(960 - 230) - 14;  // the ring runs about 11 pixels outside the button
  EXPECT_GT(desktop_test::ShareWhere(desktop_test::Crop(shot, left, Px(1080 - 650) - 15, 6, 30), ink), 0.1)
      << "the focus ring around RESUME";
  EXPECT_LT(desktop_test::ShareWhere(desktop_test::Crop(shot, left, Px(1080 - 500) - 15, 6, 30), ink), 0.02)
      << "no ring around REPLAY";
}

const Moment kMoments[] = {
    {"pause_focus", CheckPauseFocus}, {"homework", CheckHomework},  {"store", CheckStore},
    {"babybed", CheckCutscene},       {"shop_walk", CheckShopWalk}, {"hall_towards_camera", CheckShopWalk},
};

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

class LevelMoment : public ::testing::TestWithParam<Moment> {};

TEST_P(LevelMoment, ShowsWhatThePlayerNeeds) {
  const Moment m = GetParam();
  const fs::path folder = fs::path(KEL_SHOT_DIR) / "moments";
  fs::create_directories(folder);
  const fs::path script = fs::path(KEL_MOMENT_DIR) / (std::string(m.name) + ".txt");
  const fs::path png = folder / (std::string(m.name) + ".png");
  const fs::path log = folder / (std::string(m.name) + ".log");
  std::error_code ec;
  fs::remove(log, ec);
  Image shot;
  ASSERT_TRUE(desktop_test::RunDesktopGame(
      "--memory-store --frames 20 --script " + desktop_test::Quoted(script.string()), png, log, &shot));
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  m.check(shot);
}

INSTANTIATE_TEST_SUITE_P(Staged, LevelMoment, ::testing::ValuesIn(kMoments),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
