#include "engine/core/resources.h"

#include <cstdlib>
#include <string>

namespace engine::Resources {
namespace {

// Both sides made absolute and free of "." and ".." first, so a symlinked or relative build
// folder still counts; a path that cannot be resolved is taken as written.
std::filesystem::path resolved(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path r = std::filesystem::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : r;
}

bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  const std::filesystem::path f = resolved(file);
  const std::filesystem::path d = resolved(folder);
  auto fi = f.begin();
  for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
    if (di->empty()) continue;  // the trailing "" of a folder written with a final slash
    if (fi == f.end() || *fi != *di) return false;
  }
  return true;
}

std::filesystem::path runningProgram() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

std::filesystem::path defaultRoot(const char* var, const char* buildRoot, const char* besideProgram) {
  RootChoice choice;
  choice.override = std::getenv(var);
  choice.buildRoot = buildRoot;
  choice.buildFolder = KEL_BUILD_FOLDER;
  choice.executable = runningProgram();
  choice.besideProgram = besideProgram;
  return ChooseRoot(choice);
}

std::filesystem::path& assetRoot() {
  static std::filesystem::path root = defaultRoot("KEL_ASSETS", KEL_DEFAULT_ASSET_DIR, KEL_INSTALLED_DATA_DIR "/assets");
  return root;
}

std::filesystem::path& resourceRoot() {
  static std::filesystem::path root =
      defaultRoot("KEL_RESOURCES", KEL_DEFAULT_RESOURCE_DIR, KEL_INSTALLED_DATA_DIR "/resources");
  return root;
}

unsigned long& rootsMoved() {
  static unsigned long moves = 0;
  return moves;
}

}  // namespace

std::filesystem::path ChooseRoot(const RootChoice& choice) {
  if (choice.override && *choice.override) return choice.override;
  std::error_code ec;
  // The build's own folders only for the build's own programs: an installed copy of the same
  // build must not pick up a source tree that happens to still be there.
  if (inside(choice.executable, choice.buildFolder) && std::filesystem::is_directory(choice.buildRoot, ec))
    return choice.buildRoot;
  if (choice.executable.empty()) return choice.buildRoot;  // no /proc: the build's folders are all we know
  return (choice.executable.parent_path() / choice.besideProgram).lexically_normal();
}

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
