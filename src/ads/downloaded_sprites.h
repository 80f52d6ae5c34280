#pragma once
// Pictures downloaded at run time (house-ad icons and banners, the cross-promotion icon). Each is
// kept under a sprite name of its own, so an Image shows it like any packaged sprite.
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/image.h"

namespace game::DownloadedSprites {

// Decodes the PNG bytes and keeps the picture; the sprite name, or nullopt with `error` set.
std::optional<std::string> Add(std::string_view pngBytes, const std::string& origin, std::string* error);
const platform::http::Image* Find(const std::string& spriteName);
void Clear();

}  // namespace game::DownloadedSprites
