#pragma once
// Scene and template files cooked at build time: the parsed document in a compact binary form
// that reads back several times faster than the JSON text parses, so the first load of a large
// scene does not pay for the text. The text stays the one source: a cooked file names the text
// it was made from (its length and hash), and a file that no longer fits is ignored.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::CookedJson {

struct Document {
  std::shared_ptr<const nlohmann::json> doc;  // null when the bytes are no cooked form of the text
  size_t nestingDepth = 0;                    // as counted when it was cooked
};

// The hash a cooked file is keyed by (the same on every build and machine).
uint64_t TextHash(std::string_view text);

std::string Encode(const nlohmann::json& doc, size_t nestingDepth, std::string_view text);
// Refuses (null doc) bytes that were cooked from another text, by another format version, or that
// are damaged in any way; never reads past the end.
Document Decode(std::string_view bytes, std::string_view text);

// Where the build keeps the cooked form of a file under the asset root; empty for any other file.
std::filesystem::path CookedFileOf(const std::filesystem::path& sourceFile);

}  // namespace engine::CookedJson
