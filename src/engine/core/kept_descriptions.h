#pragma once
// What a scene builds from a description that needs nothing but itself (no object references, no
// other file), kept by the description's cooked bytes: a scene loaded again, or a description
// written out several times, builds it once. Only for values that never change once built.
// One per thread that loads scenes (the main thread).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/cooked_json.h"

namespace engine {

template <class T>
class KeptDescriptions {
 public:
  // The value built from `description`, by `build` the first time (a build that throws keeps
  // nothing, so the next load reports the same fault).
  template <class Build>
  std::shared_ptr<const T> get(const CookedJson::Value& description, Build&& build) {
    const std::string_view key = description.bytes();
    if (auto it = kept_.find(key); it != kept_.end()) return it->second;
    std::shared_ptr<const T> built = build();
    if (kept_.size() >= kMost) kept_.clear();  // a bound, for runs that load many different scenes
    kept_.emplace(std::string(key), built);
    return built;
  }

 private:
  static constexpr size_t kMost = 1024;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const T>, Hash, std::equal_to<>> kept_;
};

}  // namespace engine
