// The icon painter run as the build runs it: what it paints where, and what it refuses.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/http/image.h"

namespace {

namespace fs = std::filesystem;

class IconRaster : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kel-iconraster-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the painter on `svg` at `size`; the exit status, with its standard error in `err`.
  int paint(const std::string& svg, int size, std::string* err = nullptr) {
    std::ofstream(dir_ / "icon.svg") << svg;
    const std::string command = std::string(KEL_ICONRASTER_PATH) + " '" + (dir_ / "icon.svg").string() + "' " +
                                std::to_string(size) + " '" + (dir_ / "icon.png").string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    if (err) {
      std::ifstream in(dir_ / "err.txt");
      std::stringstream text;
      text << in.rdbuf();
      *err = text.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  platform::http::Image picture() {
    std::ifstream in(dir_ / "icon.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto image = platform::http::decodePng(bytes.str());
    EXPECT_TRUE(image.has_value());
    return image.value_or(platform::http::Image{});
  }

  static const std::uint8_t* at(const platform::http::Image& image, int x, int y) {
    return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  }

  fs::path dir_;
};

std::string Svg(const std::string& shapes, const std::string& box = "0 0 8 8") {
  return "<?xml version=\"1.0\"?>\n<!-- drawn by hand <rect> -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "viewBox=\"" +
         box + "\">" + shapes + "</svg>\n";
}

TEST_F(IconRaster, LaterShapesCoverEarlierOnesAndEdgesAreBlended) {
  // Left half red; a blue square over the top-left quarter; a circle at the bottom right.
  ASSERT_EQ(paint(Svg("<rect x=\"0\" y=\"0\" width=\"4\" height=\"8\" fill=\"#ff0000\"/>"
                      "<rect width=\"2\" height=\"2\" fill=\"#0000ff\"/>"
                      "<circle cx=\"6\" cy=\"6\" r=\"1.5\" fill=\"#00ff00\"/>"),
                  16),
            0);
  const auto image = picture();
  ASSERT_EQ(image.width, 16);
  struct Pixel {
    int x, y, r, g, b, a;
  };
  const Pixel expected[] = {
      {0, 0, 0, 0, 255, 255},    // the later square wins
      {6, 12, 255, 0, 0, 255},   // the red half below it
      {9, 1, 0, 0, 0, 0},        // nothing drawn: transparent
      {12, 12, 0, 255, 0, 255},  // the circle's middle
      {15, 15, 0, 0, 0, 0},      // outside the circle, inside its box
  };
  for (const Pixel& p : expected) {
    const std::uint8_t* px = at(image, p.x, p.y);
    EXPECT_EQ(px[3], p.a) << p.x << "," << p.y;
    if (p.a) {
      EXPECT_EQ((std::array<int, 3>{px[0], px[1], px[2]}), (std::array<int, 3>{p.r, p.g, p.b})) << p.x << "," << p.y;
    }
  }
  // An edge through the middle of a pixel column covers it by half.
  ASSERT_EQ(paint(Svg("<rect width=\"3.75\" height=\"8\" fill=\"#ffffff\"/>"), 16), 0);
  EXPECT_NEAR(at(picture(), 7, 8)[3], 128, 2);
}

TEST_F(IconRaster, RoundCornersAndPolygonsCoverOnlyTheirInside) {
  ASSERT_EQ(paint(Svg("<rect width=\"8\" height=\"4\" rx=\"2\" fill=\"#ffffff\"/>"
                      "<polygon points=\"0,8 8,8 4,4\" fill=\"#ffffff\"/>"),
                  8),
            0);
  const auto image = picture();
  EXPECT_LT(at(image, 0, 0)[3], 100);  // the corner is cut round
  EXPECT_EQ(at(image, 3, 1)[3], 255);  // the middle is not
  EXPECT_EQ(at(image, 4, 7)[3], 255);  // the triangle's base
  EXPECT_EQ(at(image, 0, 5)[3], 0);    // beside the triangle's slope
}

TEST_F(IconRaster, RefusesWhatItCannotPaintAndWritesNothing) {
  struct Case {
    std::string svg, named;
  };
  const Case cases[] = {
      {Svg("<path d=\"M0 0h8v8z\" fill=\"#ffffff\"/>"), "<path>"},
      {Svg("<rect width=\"8\" height=\"8\" fill=\"#ffffff\" stroke=\"#000000\"/>"), "strokes"},
      {Svg("<rect width=\"8\" height=\"8\" fill=\"red\"/>"), "fill=\"#rrggbb\""},
      {Svg("<rect width=\"8\" height=\"8\"/>"), "fill=\"#rrggbb\""},
      {Svg("<rect width=\"8px\" height=\"8\" fill=\"#ffffff\"/>"), "width=\"8px\""},
      {Svg("<circle cx=\"4\" cy=\"4\" fill=\"#ffffff\"/>"), "has no r"},
      {Svg("<polygon points=\"0,0 8,8\" fill=\"#ffffff\"/>"), "three or more"},
      {Svg("<rect width=\"8\" height=\"8\" fill=\"#ffffff\"/>", "0 0 8 4"), "square viewBox"},
      {Svg(""), "no shapes"},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "icon.png");
    std::string err;
    EXPECT_EQ(paint(c.svg, 16, &err), 1) << c.named;
    EXPECT_NE(err.find(c.named), std::string::npos) << "wanted \"" << c.named << "\" in: " << err;
    EXPECT_FALSE(fs::exists(dir_ / "icon.png")) << c.named;
  }
}

TEST_F(IconRaster, PaintsTheGameIconAtEverySizeTheDesktopAsksFor) {
  std::ifstream in(KEL_ICON_SVG);
  std::stringstream svg;
  svg << in.rdbuf();
  for (int size : {16, 256}) {
    ASSERT_EQ(paint(svg.str(), size), 0) << size;
    const auto image = picture();
    EXPECT_EQ(image.width, size);
    EXPECT_EQ(at(image, size / 2, size / 2)[3], 255) << "the middle of the icon is drawn";
    EXPECT_EQ(at(image, 0, 0)[3], 0) << "the rounded corner is clear";
  }
}

}  // namespace
