#include "engine/core/clean_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
size_t validSequence(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2;
  else if (lead == 0xE0)
    n = 3, lo = 0xA0;
  else if (lead >= 0xE1 && lead <= 0xEC)
    n = 3;  // NOLINT(bugprone-branch-clone): a row per range of lead bytes
  else if (lead == 0xED)
    n = 3, hi = 0x9F;  // no surrogates
  else if (lead >= 0xEE && lead <= 0xEF)
    n = 3;
  else if (lead == 0xF0)
    n = 4, lo = 0x90;
  else if (lead >= 0xF1 && lead <= 0xF3)
    n = 4;
  else if (lead == 0xF4)
    n = 4, hi = 0x8F;
  else
    return 0;
  if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
  for (size_t i = 2; i < n; ++i)
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  return n;
}

}  // namespace

std::string CleanText(std::string_view text, size_t maxBytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  static constexpr std::string_view kCut = "...";
  std::string out;
  out.reserve(std::min(text.size(), maxBytes == std::string::npos ? text.size() : maxBytes + kCut.size()));
  for (size_t i = 0; i < text.size();) {
    const size_t n = validSequence(text.substr(i));
    std::string_view piece = n ? text.substr(i, n) : kReplacement;
    if (n == 1 && static_cast<unsigned char>(text[i]) < 0x20 && text[i] != '\t') piece = " ";
    if (n == 1 && text[i] == 0x7F) piece = " ";
    if (maxBytes != std::string::npos && out.size() + piece.size() > maxBytes) {
      out += kCut;
      break;
    }
    out += piece;
    i += n ? n : 1;
  }
  return out;
}

std::string QuoteValue(const nlohmann::json& value) {
  constexpr size_t kLongest = 60;
  // Only scalars and shallow values are written out whole; the depth check of the loader keeps
  // dump's recursion short, and the cut keeps a huge list from filling the log.
  if (NestingDepth(value, 8) > 8) return value.is_array() ? "a deeply nested list" : "a deeply nested object";
  return CleanText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kLongest);
}

size_t NestingDepth(const nlohmann::json& value, size_t cap) {
  size_t deepest = 0;
  std::vector<std::pair<const nlohmann::json*, size_t>> todo{{&value, 0}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    if (deepest > cap) return cap + 1;
    for (const auto& child : *v) todo.push_back({&child, depth + 1});
  }
  return deepest;
}

}  // namespace engine
