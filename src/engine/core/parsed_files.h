#pragma once
// Scene and template files in their cooked form (read from the build's cooked file, or made from
// the parsed text where there is none), kept between loads: a file is read and parsed again
// only when it changed on disk (another size, modification time or file; a file changed moments
// ago is compared by its text). Main thread only, like every scene load.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/cooked_json.h"

namespace engine::ParsedFiles {

struct Parsed {
  std::shared_ptr<const std::string> bytes;  // what `value` reads; null on failure
  CookedJson::Value value;                   // the document, read in place
  bool unreadable = false;                   // the file could not be read (else: not valid JSON)
  std::string parseError;                    // the parser's message when it is not valid JSON
  // How deeply the document nests, counted once when it is parsed and capped just past
  // kDeepestCounted: a loader refuses a hostile depth without walking a kept document again (a
  // text nested deeper is kept as its depth alone, `value` null).
  size_t nestingDepth = 0;
};

// Cooks a parsed text in memory, as the build would have: what a load reads when a file has no
// cooked form, or is text handed over directly. Null bytes when the text nests deeper than
// kDeepestCounted (the depth says so).
Parsed CookText(const nlohmann::json& doc, std::string_view text);

inline constexpr size_t kDeepestCounted = 128;

Parsed Get(const std::filesystem::path& file);
// Forgets every kept file (a benchmark of a run's first load).
void Forget();

}  // namespace engine::ParsedFiles
