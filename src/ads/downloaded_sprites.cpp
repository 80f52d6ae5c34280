/*
 * Keeps decoded pictures in a map by sprite name, beside a running total of their bytes. Add
 * checks a picture's size and the budget before decoding, and changes the map and total only once
 * decoding succeeds, so a refused picture leaves any earlier one of that name in place.
 */
#include "ads/downloaded_sprites.h"

#include <map>
#include <span>

namespace game::DownloadedSprites {
namespace {

std::map<std::string, platform::http::Image>& Store() {
  static std::map<std::string, platform::http::Image> store;
  return store;
}

long long& Kept() {
  static long long bytes = 0;
  return bytes;
}

constexpr platform::http::PictureLimits kLimits{kMaxSide, static_cast<long long>(kMaxSide) * kMaxSide};

// Rounds up, so 1 byte shows as 1 KB and 1025 bytes as 2 KB.
std::string Kilobytes(long long bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

long long BytesOf(const platform::http::Image& image) { return static_cast<long long>(image.rgba.size()); }

}  // namespace

std::optional<std::string> Add(std::string_view pngBytes, const std::string& origin, std::string* error) {
  std::string why;
  const auto info = platform::http::CheckPicture(
      std::span(reinterpret_cast<const std::uint8_t*>(pngBytes.data()), pngBytes.size()), &why, kLimits);
  if (!info) {
    if (why.rfind("too large", 0) == 0)
      why += ", more than the " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide) +
             " a downloaded picture may have";
    if (error) *error = why;
    return std::nullopt;
  }
  const std::string name = "download:" + origin;
  const auto old = Store().find(name);
  // A picture being replaced gives its bytes back first, so refreshing it is not charged twice.
  const long long keptWithoutOld = Kept() - (old == Store().end() ? 0 : BytesOf(old->second));
  // Landing exactly on the budget is allowed: 2048x2048 at four bytes a pixel is 16,777,216 bytes,
  // all of it.
  if (keptWithoutOld + info->decodedBytes() > kBudgetBytes) {
    if (error)
      *error = "refused: " + std::to_string(info->width) + "x" + std::to_string(info->height) + " needs " +
               Kilobytes(info->decodedBytes()) + " and the downloaded pictures have " +
               Kilobytes(kBudgetBytes - keptWithoutOld) + " of their " + Kilobytes(kBudgetBytes) + " left";
    return std::nullopt;
  }
  auto image = platform::http::decodePng(pngBytes, error, kLimits);
  if (!image) return std::nullopt;
  Kept() = keptWithoutOld + BytesOf(*image);
  Store()[name] = std::move(*image);
  return name;
}

// The pointer stays valid until Clear; adding the same name again overwrites the picture it points
// to.
const platform::http::Image* Find(const std::string& spriteName) {
  auto it = Store().find(spriteName);
  return it == Store().end() ? nullptr : &it->second;
}

long long DecodedBytes() { return Kept(); }

void Clear() {
  Store().clear();
  Kept() = 0;
}

}  // namespace game::DownloadedSprites
