#pragma once
// Text labels set by the front's rasteriser (DejaVu Sans, Bold for bold labels; text_raster.h)
// into textures that are kept while they are drawn: a label costs a font render only when its
// text, size or box changes. Textures unused for a while are released.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <glm/vec2.hpp>

#include "desktop/gl_api.h"
#include "desktop/text_raster.h"

namespace desktop {

struct TextTexture {
  GLuint texture = 0;
  glm::vec2 size{0};  // pixels
};

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens the fonts (KEL_FONT_DIR, else the system's DejaVu folder). False with a reason when
  // they are missing; labels then draw nothing.
  bool init(std::string* error);
  // White text, `pixelSize` tall, wrapped to `wrapWidth` pixels (0: newlines only). When the
  // wrapped text is taller than `maxHeight` it is set smaller, down to 60%, so it stays inside
  // its box. A null texture for empty text or when the fonts are missing.
  const TextTexture* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int maxHeight, HAlign align);
  // Releases textures not drawn for the last few hundred frames.
  void endFrame();

 private:
  using Key = std::tuple<std::string, int, bool, int, int, int>;
  struct Entry {
    TextTexture tex;
    long lastUsed = 0;
  };
  bool render(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align, TextTexture* out,
              int* height);

  std::unique_ptr<TextRaster> raster_;
  TextBitmap bitmap_;  // kept for its capacity
  long frame_ = 0;
  std::map<Key, Entry> entries_;
};

}  // namespace desktop
