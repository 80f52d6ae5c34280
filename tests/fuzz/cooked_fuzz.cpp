// Cooked scene files: bytes the build wrote, read back at the first load of a scene. A damaged file
// is refused whole and the text is read instead, so any bytes must give a document or nothing.
//
// Whole inputs meet the header's checks; most inputs are also read as the value behind a header
// made to fit (the text's length and hash, the value's hash), so the value reader itself is reached.
#include <cstring>

#include "engine/core/cooked_json.h"
#include "harness.h"

namespace {

constexpr char kMagic[8] = {'K', 'E', 'L', 'C', 'O', 'O', 'K', '4'};
constexpr std::string_view kText = R"({"objects": []})";

template <class T>
void put(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

void check(const engine::CookedJson::Document& d) {
  // A document read back is a whole value that prints as JSON. Its texts need not be UTF-8: the
  // value's hash is what keeps a cooked file what the build wrote, and the fitted header above
  // goes around it.
  if (d.doc) (void)d.doc->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(engine::CookedJson::Decode(bytes, kText));
  // A cooked file of the repo (a seed) carries its own header: its value starts past it.
  constexpr size_t kHeader = sizeof kMagic + 3 * sizeof(uint64_t) + sizeof(uint32_t);
  std::string_view value = bytes;
  uint32_t depth = 0;
  if (bytes.size() >= kHeader && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0) {
    std::memcpy(&depth, bytes.data() + kHeader - sizeof(uint32_t), sizeof depth);
    value = bytes.substr(kHeader);
  } else if (!bytes.empty()) {
    depth = static_cast<uint8_t>(bytes[0]);
    value = bytes.substr(1);
  }
  std::string fitted(kMagic, sizeof kMagic);
  put<uint64_t>(fitted, kText.size());
  put<uint64_t>(fitted, engine::CookedJson::TextHash(kText));
  put<uint64_t>(fitted, engine::CookedJson::TextHash(value));
  put<uint32_t>(fitted, depth);
  fitted += value;
  check(engine::CookedJson::Decode(fitted, kText));
  return 0;
}
