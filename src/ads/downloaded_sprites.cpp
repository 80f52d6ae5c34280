/*
 * Decodes downloaded PNGs into a process-wide map keyed by sprite name, from which Find lends
 * pointers.
 */
#include "ads/downloaded_sprites.h"

#include <map>

namespace game::DownloadedSprites {
namespace {
std::map<std::string, platform::http::Image>& Store() {
  static std::map<std::string, platform::http::Image> store;
  return store;
}
}  // namespace

std::optional<std::string> Add(std::string_view pngBytes, const std::string& origin, std::string* error) {
  auto image = platform::http::decodePng(pngBytes, error);
  if (!image) return std::nullopt;
  const std::string name = "download:" + origin;
  // The same origin replaces its earlier picture; a failed decode has already returned and leaves
  // that picture untouched.
  Store()[name] = std::move(*image);
  return name;
}

const platform::http::Image* Find(const std::string& spriteName) {
  auto it = Store().find(spriteName);
  return it == Store().end() ? nullptr : &it->second;
}

void Clear() { Store().clear(); }

}  // namespace game::DownloadedSprites
