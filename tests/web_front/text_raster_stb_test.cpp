// The browser's text: lines broken where the desktop breaks them, placed by their alignment.
#include "desktop/text_raster.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using desktop::HAlign;
using desktop::TextBitmap;

struct Ink {
  int left = -1, right = -1;  // columns with any coverage, -1: none
};

// Finds the outermost columns with any alpha in rows `top` up to but not including `bottom`. The
// rows must lie within the bitmap, as nothing here checks them. Blank rows leave both columns at
// -1.
Ink InkInRows(const TextBitmap& b, int top, int bottom) {
  Ink ink;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.rgba[(static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x)) * 4 + 3] > 0) {
        if (ink.left < 0 || x < ink.left) ink.left = x;
        if (x > ink.right) ink.right = x;
      }
  return ink;
}

class TextRasterStb : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    raster_ = desktop::TextRaster::Open(&error);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use raster_
    // without checking it.
    ASSERT_NE(raster_, nullptr) << error;
  }
  // Draws at 20 pixels; a wrap of 0 sets no width limit. The checks are EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  TextBitmap Render(const std::string& text, int wrap, HAlign align = HAlign::Left, bool bold = false) {
    TextBitmap b;
    EXPECT_TRUE(raster_->render(text, 20, bold, wrap, align, &b)) << text;
    EXPECT_EQ(b.rgba.size(), static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * 4);
    return b;
  }
  std::unique_ptr<desktop::TextRaster> raster_;
};

TEST_F(TextRasterStb, LinesBreakAtSpacesWithinTheWidthAndAtNewlines) {
  // The unwrapped sentence supplies the line height and width that the cases are built from, so
  // they do not depend on exact font measurements.
  const TextBitmap one = Render("Take the basket to the kitchen", 0);
  const int line = one.height;
  ASSERT_GT(line, 20) << "a 20 pixel font's line is taller than its em";
  ASSERT_GT(one.width, 200);

  struct Case {
    std::string text;
    int wrap;
    int lines;
  };
  // A box exactly as wide as the text must not wrap it. Half the width plus 20 leaves room for the
  // uneven break between two lines. Empty text still takes one line's height.
  const Case cases[] = {
      {"Take the basket to the kitchen", 0, 1},
      {"Take the basket to the kitchen", one.width, 1},
      {"Take the basket to the kitchen", one.width / 2 + 20, 2},
      {"Take the basket\nto the kitchen", 0, 2},
      {"Take\n\nkitchen", 0, 3},                  // an empty line keeps its height
      {"Take the basket to the kitchen", 60, 7},  // Take|the|baske|t|to the|kitche|n: long words cut
      {"", 0, 1},
  };
  for (const Case& c : cases) {
    const TextBitmap b = Render(c.text, c.wrap);
    EXPECT_EQ(b.height, c.lines * line) << "\"" << c.text << "\" wrapped at " << c.wrap;
    if (c.wrap > 0) {
      EXPECT_LE(b.width, c.wrap) << "\"" << c.text << "\" wrapped at " << c.wrap;
    }
  }
}

TEST_F(TextRasterStb, AWordWiderThanTheBoxIsCutAtItsEdge) {
  const TextBitmap b = Render("Refrigerator", 40);
  EXPECT_LE(b.width, 40);
  // One letter gives the height of a single line, so the word must have been cut into at least
  // three pieces.
  EXPECT_GE(b.height, 3 * Render("R", 0).height);
}

TEST_F(TextRasterStb, ShortLinesSitLeftCentredOrRightUnderTheLongest) {
  const std::string text = "A much longer first line\nshort";
  const TextBitmap left = Render(text, 0, HAlign::Left);
  const TextBitmap centre = Render(text, 0, HAlign::Center);
  const TextBitmap right = Render(text, 0, HAlign::Right);
  // The text has two lines, so half the height is one line, and rows from `line` to 2 * `line`
  // hold only "short".
  const int line = left.height / 2;
  const Ink l = InkInRows(left, line, 2 * line), c = InkInRows(centre, line, 2 * line),
            r = InkInRows(right, line, 2 * line);
  // Without ink the column would be -1 and pass the next check, so that is ruled out first.
  ASSERT_GE(l.left, 0);
  EXPECT_LE(l.left, 3);
  // The last column is width - 1, so this allows up to three empty columns at the right, as the
  // left side does.
  EXPECT_GE(r.right, right.width - 4);
  EXPECT_NEAR((c.left + c.right) / 2.0, centre.width / 2.0, 3.0);
  // The long line fills the width whatever the alignment.
  EXPECT_EQ(left.width, right.width);
}

TEST_F(TextRasterStb, TextIsWhiteWithItsCoverageInAlphaAndBoldIsHeavier) {
  const TextBitmap regular = Render("Hello", 0);
  const TextBitmap bold = Render("Hello", 0, HAlign::Left, true);
  long inkRegular = 0, inkBold = 0;
  // Steps pixel by pixel. The colour byte must be 255 even where alpha is 0, while the alpha bytes
  // add up to the amount of ink.
  for (size_t i = 0; i < regular.rgba.size(); i += 4) {
    EXPECT_EQ(regular.rgba[i], 255);
    inkRegular += regular.rgba[i + 3];
  }
  for (size_t i = 3; i < bold.rgba.size(); i += 4) inkBold += bold.rgba[i];
  EXPECT_GT(inkRegular, 0);
  // Bold must carry over a quarter more ink, yet keep the same line height so that switching
  // weight does not shift a layout.
  EXPECT_GT(inkBold, inkRegular * 5 / 4);
  EXPECT_EQ(regular.height, bold.height);
}

TEST_F(TextRasterStb, BrokenUtf8IsSetAsReplacementCharactersNotDropped) {
  // C3 opens a two-byte sequence but a space follows it, and FF and FE never occur in UTF-8. The
  // ink must span more than the full width of the text without these bytes.
  const TextBitmap b = Render(std::string("ok \xC3 \xFF\xFE end"), 0);
  const Ink ink = InkInRows(b, 0, b.height);
  EXPECT_GT(ink.right - ink.left, Render("ok end", 0).width) << "the broken bytes take room of their own";
}

}  // namespace
