/*
 * Turns label text into GL textures and keeps them in a map keyed by everything that affects the
 * picture. A get that misses renders through SDL2_ttf, at smaller sizes if the box demands it, and
 * stores the result; a hit only stamps the entry with the current frame number. endFrame advances
 * that number and drops stale entries, so it has to run once per frame. init must succeed first,
 * with a GL context current for rendering and release.
 */
#include "desktop/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace desktop {
namespace {

constexpr long kKeepFrames = 300;
constexpr int kMaxPixelSize = 400;

const char* fileFor(bool bold) { return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

}  // namespace

// Fonts have to be closed before TTF_Quit, and the GL context must still be current for the
// texture deletes.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

bool TextCache::init(std::string* error) {
  if (TTF_Init() != 0) {
    *error = std::string("SDL2_ttf: ") + TTF_GetError();
    return false;
  }
  const char* env = std::getenv("KEL_FONT_DIR");
  dir_ = env && *env ? env : KEL_DEFAULT_FONT_DIR;
  for (bool bold : {false, true}) {
    const auto file = std::filesystem::path(dir_) / fileFor(bold);
    if (!std::filesystem::exists(file)) {
      *error = "font " + file.string() + " not found (install fonts-dejavu-core or set KEL_FONT_DIR)";
      // The destructor calls TTF_Quit only when ready_ is set, so a failed init balances TTF_Init
      // itself.
      TTF_Quit();
      return false;
    }
  }
  ready_ = true;
  return true;
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((std::filesystem::path(dir_) / fileFor(bold)).c_str(), pixelSize);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A failed open is stored as null too, so a font that will not load is not tried again for each
  // label.
  fonts_[key] = f;
  return f;
}

bool TextCache::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align, TextTexture* out,
                       int* height) {
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return false;
  TTF_SetFontWrappedAlign(f, align == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (!rendered) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return false;
  *height = s->h;
  // Later attempts at a smaller size refill the same texture name instead of making another.
  if (out->texture == 0) glGenTextures(1, &out->texture);
  glBindTexture(GL_TEXTURE_2D, out->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counted in pixels, 4 bytes each, because surface rows may be padded. It is global GL state, so
  // it goes back to 0 after the upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, s->pitch / 4);
  // ARGB8888 is B, G, R, A in memory on the little-endian machines we build for.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s->w, s->h, 0, GL_BGRA, GL_UNSIGNED_BYTE, s->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  out->size = {s->w, s->h};
  SDL_FreeSurface(s);
  return true;
}

const TextTexture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int maxHeight,
                                  HAlign align) {
  if (!ready_ || text.empty()) return nullptr;
  // Clamped before the key is built, so requests for 500 and 400 share one entry.
  pixelSize = std::clamp(pixelSize, 4, kMaxPixelSize);
  Key key{text, pixelSize, bold, wrapWidth, maxHeight, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    int height = 0;
    // Shrink to fit the box, the way a designer would set a long message a size down.
    for (int size = pixelSize;; size = std::max(4, size * 9 / 10)) {
      // If a smaller size fails to render, the texture from the previous size is kept.
      if (!render(text, size, bold, wrapWidth, align, &e.tex, &height)) break;
      // With pixelSize 40 the sizes tried are 40, 36, 32, 28, 25 and 22; 22 is the first below
      // 60%, so it is accepted even if still too tall. Size 4 must stop the loop because the next
      // step would be 4 again.
      if (maxHeight <= 0 || height <= maxHeight || size * 10 < pixelSize * 6 || size == 4) break;
    }
    if (e.tex.texture == 0) return nullptr;
    it = entries_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  // Map nodes do not move, so the pointer holds until endFrame drops the entry.
  return &it->second.tex;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
