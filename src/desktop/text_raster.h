#pragma once
// The front's text rasteriser: white text with coverage in alpha, as a picture of its own size.
// The desktop sets it with SDL2_ttf (text_raster_ttf.cpp); the browser with stb_truetype
// (web/text_raster_stb.cpp), from the same DejaVu fonts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

enum class HAlign { Left, Center, Right };

struct TextBitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first, 4 bytes a pixel
};

class TextRaster {
 public:
  // Opens DejaVu Sans and DejaVu Sans Bold (KEL_FONT_DIR, else the front's font folder). Null with
  // a reason when they are missing.
  static std::unique_ptr<TextRaster> Open(std::string* error);
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // `pixelSize` tall (the em), wrapped at spaces to `wrapWidth` pixels (0: at newlines only),
  // each line placed by `align`. False when nothing could be set.
  bool render(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align, TextBitmap* out);

  struct Fonts;

 private:
  explicit TextRaster(std::unique_ptr<Fonts> fonts);
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace desktop
