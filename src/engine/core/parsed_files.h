#pragma once
// Scene and template files as parsed JSON, kept between loads: a file is read and parsed again
// only when it changed on disk (another size, modification time or file; a file changed moments
// ago is compared by its text). Main thread only, like every scene load.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::ParsedFiles {

struct Parsed {
  std::shared_ptr<const nlohmann::json> doc;  // null on failure
  bool unreadable = false;                    // the file could not be read (else: not valid JSON)
  std::string parseError;                     // the parser's message when it is not valid JSON
  // How deeply the document nests, counted once when it is parsed and capped just past
  // kDeepestCounted: a loader refuses a hostile depth without walking a kept document again.
  size_t nestingDepth = 0;
};

inline constexpr size_t kDeepestCounted = 128;

Parsed Get(const std::filesystem::path& file);
// Forgets every kept file (a benchmark of a run's first load).
void Forget();

}  // namespace engine::ParsedFiles
