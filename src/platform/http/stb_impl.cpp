// The only place stb's implementation is compiled. Only the PNG decoder is built in: the bytes
// come from the network and nothing else is needed. No stdio: files go through our own code.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// What stb may allocate during one decode. A picture's header bounds what its decode needs;
// compressed data that unpacks to far more (a few kilobytes can unpack to gigabytes) then meets
// a failed allocation, which stb reports as an error, instead of the phone's memory running out.
struct DecodeAllowance {
  bool held = false;  // outside a decode nothing is counted
  std::size_t left = 0;
  bool refused = false;
};
thread_local DecodeAllowance tAllowance;

// Each block carries its size in front, so a free gives back what it took.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t size;
};

bool Allowed(std::size_t more) {
  if (more > SIZE_MAX - sizeof(BlockHeader) || (tAllowance.held && more > tAllowance.left)) {
    tAllowance.refused = true;
    return false;
  }
  return true;
}

void Count(std::size_t taken, std::size_t given) {
  if (tAllowance.held) tAllowance.left = tAllowance.left + given - taken;
}

void* AllowanceMalloc(std::size_t size) {
  if (!Allowed(size)) return nullptr;
  auto* block = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (!block) return nullptr;
  block->size = size;
  Count(size, 0);
  return block + 1;
}

void AllowanceFree(void* p) {
  if (!p) return;
  BlockHeader* block = static_cast<BlockHeader*>(p) - 1;
  Count(0, block->size);
  std::free(block);
}

void* AllowanceRealloc(void* p, std::size_t size) {
  if (!p) return AllowanceMalloc(size);
  BlockHeader* block = static_cast<BlockHeader*>(p) - 1;
  const std::size_t old = block->size;
  if (size > old && !Allowed(size - old)) return nullptr;  // the old block stays, as realloc leaves it
  auto* moved = static_cast<BlockHeader*>(std::realloc(block, sizeof(BlockHeader) + size));
  if (!moved) return nullptr;
  moved->size = size;
  Count(size, old);
  return moved + 1;
}

}  // namespace

#define STBI_MALLOC(size) AllowanceMalloc(size)
#define STBI_REALLOC(p, size) AllowanceRealloc(p, size)
#define STBI_FREE(p) AllowanceFree(p)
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

#include "platform/http/stb_codec.h"

namespace platform::http::detail {

namespace {

// stb leaves the reason empty for some damaged streams; a caller still deserves one.
std::string failureReason() {
  if (tAllowance.refused) return "its image data unpacks to more than its size needs";
  const char* reason = stbi_failure_reason();
  return reason && *reason ? reason : "corrupt or truncated data";
}

const stbi_uc* asBytes(std::string_view bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

void appendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// The allowance holds for one decode; a block freed after it (the pixels) is not counted.
class AllowanceScope {
 public:
  explicit AllowanceScope(std::size_t bytes) { tAllowance = {true, bytes, false}; }
  ~AllowanceScope() { tAllowance = {}; }
  AllowanceScope(const AllowanceScope&) = delete;
  AllowanceScope& operator=(const AllowanceScope&) = delete;
};

}  // namespace

bool stbDecodeRgba(std::string_view bytes, std::size_t allowance, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "image data too large";
    return false;
  }
  stbi_uc* pixels = nullptr;
  {
    AllowanceScope scope(allowance);
    int channels = 0;
    pixels = stbi_load_from_memory(asBytes(bytes), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
      error = failureReason();
      return false;
    }
  }
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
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
