#pragma once
// What every harness shares: the entry points libFuzzer calls (the replay executable calls the same
// ones over files), a folder of the process's own for readers that take a file, and a small reader
// of the input's bytes for harnesses that build structured input from them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of this process's own (removed at exit), for readers that only read files.
const std::filesystem::path& ScratchDir();
// Writes `bytes` to `name` in the scratch folder and gives its path.
std::filesystem::path WriteScratch(const std::string& name, std::string_view bytes);

// Takes values off the front of the input; past the end every value is zero or empty.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), left_(size) {}
  bool empty() const { return left_ == 0; }
  uint8_t byte() {
    if (left_ == 0) return 0;
    --left_;
    return *data_++;
  }
  template <class T>
  T take() {
    T v{};
    auto* out = reinterpret_cast<uint8_t*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = byte();
    return v;
  }
  // A text of up to `longest` bytes, its length taken from the input first.
  std::string text(size_t longest) {
    const size_t n = std::min<size_t>(byte(), longest);
    return chunk(n);
  }
  std::string chunk(size_t n) {
    n = std::min(n, left_);
    std::string s(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    left_ -= n;
    return s;
  }
  std::string rest() { return chunk(left_); }

 private:
  const uint8_t* data_;
  size_t left_;
};

}  // namespace fuzz
