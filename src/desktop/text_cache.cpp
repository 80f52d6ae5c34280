/*
 * Keeps rendered labels as GL textures, so a label drawn every frame is rasterised once. A lookup
 * that misses draws the text into a shared bitmap and uploads it, at smaller sizes while it is too
 * tall for its box. The frame count dates each entry, and ending a frame advances it and drops
 * entries long unused.
 */
#include "desktop/text_cache.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr long kKeepFrames = 300;
constexpr int kMaxPixelSize = 400;

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
}

bool TextCache::init(std::string* error) {
  raster_ = TextRaster::Open(error);
  return raster_ != nullptr;
}

bool TextCache::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align, TextTexture* out,
                       int* height) {
  if (!raster_->render(text, pixelSize, bold, wrapWidth, align, &bitmap_) || bitmap_.width <= 0 || bitmap_.height <= 0)
    return false;
  *height = bitmap_.height;
  // Smaller tries for the same label refill this one texture, so shrinking leaks none.
  if (out->texture == 0) glGenTextures(1, &out->texture);
  glBindTexture(GL_TEXTURE_2D, out->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap_.width, bitmap_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               bitmap_.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  out->size = {bitmap_.width, bitmap_.height};
  return true;
}

const TextTexture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int maxHeight,
                                  HAlign align) {
  if (!raster_ || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, kMaxPixelSize);
  Key key{text, pixelSize, bold, wrapWidth, maxHeight, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    int height = 0;
    // Shrink to fit the box, the way a designer would set a long message a size down.
    for (int size = pixelSize;; size = std::max(4, size * 9 / 10)) {
      if (!render(text, size, bold, wrapWidth, align, &e.tex, &height)) break;
      // Checked after the render, so the last size may fall just under 60%: from 100 it goes 90,
      // 81, 72, 64, 57 and stops there, fitting or not.
      if (maxHeight <= 0 || height <= maxHeight || size * 10 < pixelSize * 6 || size == 4) break;
    }
    // Still zero only if the first size failed; nothing is stored, so the next call tries again.
    if (e.tex.texture == 0) return nullptr;
    it = entries_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  return &it->second.tex;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry goes at the 301st endFrame after its last get, and pointers to it die then.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
