// Downloaded pictures (house-ad icons and banners, the cross-promotion icon): the server's bytes
// go to the PNG decoder and into the downloaded sprites. Any bytes give a picture or one reason.
#include "ads/downloaded_sprites.h"
#include "engine/engine.h"
#include "harness.h"
#include "platform/http/image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto image = platform::http::decodePng(bytes, &error);
  if (image) {
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
      __builtin_trap();  // a picture whose pixels do not fit its size
  } else if (error.empty()) {
    __builtin_trap();  // refused without a reason
  }
  std::string spriteError;
  const auto sprite = game::DownloadedSprites::Add(bytes, "fuzz.png", &spriteError);
  if (!sprite && spriteError.empty()) __builtin_trap();
  game::DownloadedSprites::Clear();
  return 0;
}
