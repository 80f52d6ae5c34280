#include "engine/animation/string_hash.h"

#include <cstdint>
#include <unordered_map>

#include "engine/animation/animator.h"

namespace engine::anim {
namespace {
std::unordered_map<int, std::string>& names() {
  static std::unordered_map<int, std::string> table;
  return table;
}
}  // namespace

int HashName(std::string_view name) {
  // 32-bit FNV-1a: stable across runs and builds, so ids may be written down.
  uint32_t h = 2166136261u;
  for (unsigned char ch : name) {
    h ^= ch;
    h *= 16777619u;
  }
  const int id = static_cast<int>(h);
  names().try_emplace(id, name);
  return id;
}

std::string DescribeHash(int id) {
  auto it = names().find(id);
  return it == names().end() ? "with hash " + std::to_string(id) : "\"" + it->second + "\"";
}

}  // namespace engine::anim

namespace engine {
int Animator::HashOf(std::string_view name) { return anim::HashName(name); }
}  // namespace engine
