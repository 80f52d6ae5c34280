// The desktop's text: SDL2_ttf, light hinting.
#include "desktop/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace desktop {
namespace {

const char* fileFor(bool bold) { return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

}  // namespace

// Owns one TTF_Init and the fonts opened under it, one for each pixel size and weight. The fonts
// are closed before TTF_Quit, since they must not outlive the library.
struct TextRaster::Fonts {
  std::string dir;
  std::map<std::pair<int, bool>, TTF_Font*> open;

  ~Fonts() {
    for (auto& [key, f] : open)
      if (f) TTF_CloseFont(f);
    TTF_Quit();
  }

  // Opens a font on first use and keeps it until the rasteriser goes. A failed open is stored as
  // null too, so the same size and weight is not tried again, and the destructor has to skip
  // nulls.
  TTF_Font* font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((std::filesystem::path(dir) / fileFor(bold)).c_str(), pixelSize);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open[key] = f;
    return f;
  }
};

TextRaster::TextRaster(std::unique_ptr<Fonts> fonts) : fonts_(std::move(fonts)) {}
// Defined here because the unique_ptr needs the complete Fonts type to delete it.
TextRaster::~TextRaster() = default;

std::unique_ptr<TextRaster> TextRaster::Open(std::string* error) {
  if (TTF_Init() != 0) {
    *error = std::string("SDL2_ttf: ") + TTF_GetError();
    return nullptr;
  }
  auto fonts = std::make_unique<Fonts>();  // from here on it owns the TTF_Init
  const char* env = std::getenv("KEL_FONT_DIR");
  // A variable that is set but empty counts as unset.
  fonts->dir = env && *env ? env : KEL_DEFAULT_FONT_DIR;
  // Both weights are looked for up front, so a missing file is reported here instead of at the
  // first bold label. Returning early destroys `fonts`, which also undoes the TTF_Init.
  for (bool bold : {false, true}) {
    const auto file = std::filesystem::path(fonts->dir) / fileFor(bold);
    if (!std::filesystem::exists(file)) {
      *error = "font " + file.string() + " not found (install fonts-dejavu-core or set KEL_FONT_DIR)";
      return nullptr;
    }
  }
  return std::unique_ptr<TextRaster>(new TextRaster(std::move(fonts)));
}

bool TextRaster::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align, TextBitmap* out) {
  TTF_Font* f = fonts_->font(pixelSize, bold);
  if (!f) return false;
  // The alignment is stored in the font, which labels of the same size and weight share, so it is
  // set before each render.
  TTF_SetFontWrappedAlign(f, align == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (!rendered) return false;
  // RGBA32 is R, G, B, A in memory, whatever the machine's byte order: what the texture takes.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!s) return false;
  out->width = s->w;
  out->height = s->h;
  // Rows are packed tight in the output, 40 bytes for 10 pixels, while the surface may pad its
  // rows up to `pitch`; hence the copy row by row.
  const size_t row = static_cast<size_t>(s->w) * 4;
  out->rgba.resize(row * static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out->rgba[row * static_cast<size_t>(y)],
                static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                row);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace desktop
