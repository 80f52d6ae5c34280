/*
 * Turns scene, template and resource names into paths under two process-wide roots. Each root
 * takes its first value from the environment or the built-in default; a setter replaces it and
 * raises the count, so a caller that remembers paths can tell from RootsMoved() when to drop them.
 */
#include "engine/core/resources.h"

#include <cstdlib>
#include <string>

namespace engine::Resources {
namespace {

std::filesystem::path fromEnv(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  // A variable set to an empty text counts as unset.
  return (v && *v) ? std::filesystem::path(v) : std::filesystem::path(fallback);
}

std::filesystem::path& assetRoot() {
  static std::filesystem::path root = fromEnv("KEL_ASSETS", KEL_DEFAULT_ASSET_DIR);
  return root;
}

std::filesystem::path& resourceRoot() {
  static std::filesystem::path root = fromEnv("KEL_RESOURCES", KEL_DEFAULT_RESOURCE_DIR);
  return root;
}

unsigned long& rootsMoved() {
  static unsigned long moves = 0;
  return moves;
}

}  // namespace

void SetAssetRoot(const std::filesystem::path& root) {
  assetRoot() = root;
  ++rootsMoved();
}
void SetResourceRoot(const std::filesystem::path& root) {
  resourceRoot() = root;
  ++rootsMoved();
}
unsigned long RootsMoved() { return rootsMoved(); }
std::filesystem::path AssetRoot() { return assetRoot(); }
std::filesystem::path ResourceRoot() { return resourceRoot(); }

std::filesystem::path ScenePath(const std::filesystem::path& file) {
  return file.is_absolute() ? file : assetRoot() / "scenes" / file;
}

std::filesystem::path TemplatePath(std::string_view name) {
  return assetRoot() / "templates" / (std::string(name) + ".json");
}

std::optional<std::filesystem::path> Find(std::string_view resourcePath, std::initializer_list<const char*> extensions) {
  // Resource names come from scene files and game code, never from outside; still, a name that
  // climbs out of the roots is refused rather than followed.
  const std::string name(resourcePath);
  // Two dots are refused anywhere, even in "a..b". A leading slash is refused because joining a
  // root with an absolute path would drop the root.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return std::nullopt;
  for (const auto& root : {resourceRoot(), assetRoot()})
    for (const char* ext : extensions) {
      std::filesystem::path p = root / (name + ext);
      // With an error_code a failed lookup gives false instead of throwing, and the search goes
      // on.
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  return std::nullopt;
}

}  // namespace engine::Resources
