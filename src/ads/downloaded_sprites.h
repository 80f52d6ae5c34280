#pragma once
// Pictures downloaded at run time (house-ad icons and banners, the cross-promotion icon). Each is
// kept under a sprite name of its own, so an Image shows it like any packaged sprite.
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/image.h"

namespace game::DownloadedSprites {

// A phone's share for pictures nobody packaged: each is looked over before it is decoded, and
// all of them together stay within the budget (a picture that would pass it is refused, and the
// feature shows without it).
inline constexpr int kMaxSide = 2048;
inline constexpr long long kBudgetBytes = 16LL * 1024 * 1024;

// Decodes the PNG bytes and keeps the picture; the sprite name, or nullopt with `error` saying
// what was wrong ("too large: ...", "damaged: ...", over the budget).
std::optional<std::string> Add(std::string_view pngBytes, const std::string& origin, std::string* error);
const platform::http::Image* Find(const std::string& spriteName);
// The decoded bytes of every picture kept.
long long DecodedBytes();
void Clear();

}  // namespace game::DownloadedSprites
