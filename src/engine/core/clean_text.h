#pragma once
// Text from outside (scene files, scripts, saved keys, servers) on its way to a log line or a JSON
// line: valid UTF-8 always, and short where a whole value would drown the message.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Bytes that are not valid UTF-8 become U+FFFD; control characters other than tab become spaces.
// Longer text is cut at a character boundary to `maxBytes` and ends in "...".
std::string CleanText(std::string_view text, size_t maxBytes = std::string::npos);

// A scene value quoted in a load error: its JSON text, cleaned and cut to a few dozen characters.
std::string QuoteValue(const nlohmann::json& value);

// How deeply a value nests (a scalar is 0, [[]] is 2), counted without recursion; counting stops
// once `cap` is passed, so the result is at most cap + 1.
size_t NestingDepth(const nlohmann::json& value, size_t cap);

}  // namespace engine
