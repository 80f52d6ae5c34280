// The browser's text: stb_truetype over the same DejaVu fonts the desktop uses, shipped in the
// page's data. Set here rather than by the browser's canvas text, so a label has the same
// letters, sizes and line breaks at once, with no wait for a web font and no JavaScript between.
#include "desktop/text_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace desktop {
namespace {

const char* fileFor(bool bold) { return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

// UTF-8 to code points; a broken sequence becomes U+FFFD and the text goes on.
std::u32string decode(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte tell how many bytes follow, 0 to 3; -1 marks a byte that
    // cannot start a sequence, such as a stray continuation byte.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233, which
      // is U+00E9.
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a good character right after a broken lead byte is still
      // read.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace

struct TextRaster::Fonts {
  struct Face {
    // stb_truetype keeps a pointer into these bytes in info, so they must stay in place and
    // unchanged while the face is in use.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
  };
  Face faces[2];                // regular, bold
  std::vector<float> coverage;  // kept for its capacity
};

TextRaster::TextRaster(std::unique_ptr<Fonts> fonts) : fonts_(std::move(fonts)) {}
// Defined here, where Fonts is complete, because deleting it through the unique_ptr needs the full
// type.
TextRaster::~TextRaster() = default;

std::unique_ptr<TextRaster> TextRaster::Open(std::string* error) {
  const char* env = std::getenv("KEL_FONT_DIR");
  const std::filesystem::path dir = env && *env ? env : KEL_DEFAULT_FONT_DIR;
  auto fonts = std::make_unique<Fonts>();
  for (bool bold : {false, true}) {
    const auto file = dir / fileFor(bold);
    std::ifstream in(file, std::ios::binary);
    Fonts::Face& face = fonts->faces[bold ? 1 : 0];
    face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened ends up empty and is reported as not found below.
    if (!in.good() && !in.eof()) face.bytes.clear();
    if (face.bytes.empty()) {
      *error = "font " + file.string() + " not found";
      return nullptr;
    }
    if (!stbtt_InitFont(&face.info, face.bytes.data(), stbtt_GetFontOffsetForIndex(face.bytes.data(), 0))) {
      *error = "font " + file.string() + " is not a font stb_truetype can read";
      return nullptr;
    }
  }
  return std::unique_ptr<TextRaster>(new TextRaster(std::move(fonts)));
}

// Breaks the text into lines, then draws them into a bitmap just wide enough for the widest one. A
// wrapWidth of 0 or less breaks only at newlines. Empty text still gives one line, so its bitmap
// is 1 pixel wide and one line high.
bool TextRaster::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align, TextBitmap* out) {
  const stbtt_fontinfo& font = fonts_->faces[bold ? 1 : 0].info;
  const float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  // descent is normally negative, so subtracting it adds to the height: ascent 1900, descent -500
  // and gap 0 at scale 0.01 give 24.
  const int lineSkip = std::max(1, static_cast<int>(std::lround((ascent - descent + gap) * scale)));
  // Rounded so that each line's baseline falls on a whole pixel row.
  const float baseline = std::round(static_cast<float>(ascent) * scale);

  const std::u32string all = decode(text);
  // The pen movement after cp, with kerning when another character follows; a next of 0 means the
  // line ends. Measuring and drawing both use it, so the widths match what is drawn.
  const auto advance = [&](char32_t cp, char32_t next) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(cp), &adv, &lsb);
    float a = static_cast<float>(adv) * scale;
    if (next)
      a += static_cast<float>(stbtt_GetCodepointKernAdvance(&font, static_cast<int>(cp), static_cast<int>(next))) * scale;
    return a;
  };
  const auto widthOf = [&](const std::u32string& s) {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) w += advance(s[i], i + 1 < s.size() ? s[i + 1] : 0);
    return w;
  };

  // Lines: at every newline, and where the next word would pass the wrap width (a word wider
  // than the whole width is cut where it reaches the edge).
  std::vector<std::u32string> lines;
  size_t start = 0;
  // Equality is let in so that text ending in a newline gets a last empty line; end + 1 then
  // passes the size and ends the loop.
  while (start <= all.size()) {
    size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    const std::u32string paragraph = all.substr(start, end - start);
    if (wrapWidth <= 0) {
      lines.push_back(paragraph);
    } else {
      std::u32string line;
      size_t i = 0;
      while (i <= paragraph.size()) {
        size_t space = paragraph.find(U' ', i);
        if (space == std::u32string::npos) space = paragraph.size();
        std::u32string word = paragraph.substr(i, space - i);
        const std::u32string joined = line.empty() ? word : line + U' ' + word;
        if (widthOf(joined) <= static_cast<float>(wrapWidth) || (line.empty() && word.empty())) {
          line = joined;
        } else {
          if (!line.empty()) lines.push_back(line);
          line.clear();
          // Each piece takes at least one character, so the cutting advances even when a single
          // character is too wide. With letters 20 pixels wide, no kerning and a wrap width of 50,
          // abcde gives the lines ab and cd, and e starts the next one.
          while (widthOf(word) > static_cast<float>(wrapWidth) && word.size() > 1) {
            size_t fit = 1;
            while (fit < word.size() && widthOf(word.substr(0, fit + 1)) <= static_cast<float>(wrapWidth)) ++fit;
            lines.push_back(word.substr(0, fit));
            word.erase(0, fit);
          }
          line = word;
        }
        i = space + 1;
      }
      lines.push_back(line);
    }
    start = end + 1;
  }

  std::vector<float> widths;
  float widest = 0;
  for (const auto& l : lines) {
    widths.push_back(widthOf(l));
    widest = std::max(widest, widths.back());
  }
  const int width = std::max(1, static_cast<int>(std::ceil(widest)));
  const int height = lineSkip * static_cast<int>(lines.size());
  std::vector<float>& coverage = fonts_->coverage;
  coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
  std::vector<unsigned char> glyph;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::u32string& l = lines[n];
    // Lines are placed against the widest one, not against wrapWidth: in a bitmap 100 wide, a line
    // of 61 starts at 39 when aligned right and at 19 when centred.
    float x = align == HAlign::Left    ? 0
              : align == HAlign::Right ? static_cast<float>(width) - widths[n]
                                       : std::floor((static_cast<float>(width) - widths[n]) * 0.5f);
    const float y = baseline + static_cast<float>(lineSkip) * static_cast<float>(n);
    for (size_t i = 0; i < l.size(); ++i) {
      const int cp = static_cast<int>(l[i]);
      // The pen keeps its fraction: at 12.3 the glyph is rasterised with a shift of 0.3 and placed
      // from pixel 12.
      const float shift = x - std::floor(x);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetCodepointBitmapBoxSubpixel(&font, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
      const int gw = x1 - x0, gh = y1 - y0;
      if (gw > 0 && gh > 0) {
        glyph.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
        stbtt_MakeCodepointBitmapSubpixel(&font, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cp);
        const int left = static_cast<int>(std::floor(x)) + x0, top = static_cast<int>(y) + y0;
        for (int gy = 0; gy < gh; ++gy) {
          const int py = top + gy;
          if (py < 0 || py >= height) continue;
          for (int gx = 0; gx < gw; ++gx) {
            const int px = left + gx;
            if (px < 0 || px >= width) continue;
            float& c = coverage[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)];
            // Neighbouring glyphs may overlap; their coverage adds up and is capped at full.
            c = std::min(
                1.0f, c + glyph[static_cast<size_t>(gy) * static_cast<size_t>(gw) + static_cast<size_t>(gx)] / 255.0f);
          }
        }
      }
      // Done for characters with an empty box too, as a space still moves the pen.
      x += advance(l[i], i + 1 < l.size() ? l[i + 1] : 0);
    }
  }
  out->width = width;
  out->height = height;
  out->rgba.resize(coverage.size() * 4);
  for (size_t i = 0; i < coverage.size(); ++i) {
    // The colour is white everywhere and the shape is in the alpha alone; a coverage of 0.5
    // becomes 128.
    out->rgba[i * 4 + 0] = out->rgba[i * 4 + 1] = out->rgba[i * 4 + 2] = 255;
    out->rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(coverage[i] * 255.0f));
  }
  return true;
}

}  // namespace desktop
