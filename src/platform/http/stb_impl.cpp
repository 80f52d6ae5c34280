// The only place stb's implementation is compiled. Only the PNG decoder is built in: the bytes
// come from the network and nothing else is needed. No stdio: files go through our own code.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>

#include "platform/http/stb_codec.h"

namespace platform::http::detail {

namespace {

bool fitsInt(std::string_view bytes, std::string& error) {
  if (bytes.size() <= static_cast<std::size_t>(INT_MAX)) return true;
  error = "image data too large";
  return false;
}

// stb leaves the reason empty for some damaged streams; a caller still deserves one.
std::string failureReason() {
  const char* reason = stbi_failure_reason();
  return reason && *reason ? reason : "corrupt or truncated data";
}

const stbi_uc* asBytes(std::string_view bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

void appendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool stbPngInfo(std::string_view bytes, PngInfo& info, std::string& error) {
  if (!fitsInt(bytes, error)) return false;
  int channels = 0;
  if (stbi_info_from_memory(asBytes(bytes), static_cast<int>(bytes.size()), &info.width, &info.height, &channels))
    return true;
  error = failureReason();
  return false;
}

bool stbDecodeRgba(std::string_view bytes, PngInfo& info, std::vector<std::uint8_t>& rgba, std::string& error) {
  if (!fitsInt(bytes, error)) return false;
  int channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(asBytes(bytes), static_cast<int>(bytes.size()), &info.width, &info.height, &channels, 4);
  if (!pixels) {
    error = failureReason();
    return false;
  }
  const std::size_t count = static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4u;
  rgba.assign(pixels, pixels + count);
  stbi_image_free(pixels);
  return true;
}

std::string stbEncodePng(const std::uint8_t* rgba, int width, int height) {
  std::string out;
  if (!stbi_write_png_to_func(&appendToString, &out, width, height, 4, rgba, width * 4)) out.clear();
  return out;
}

}  // namespace platform::http::detail
