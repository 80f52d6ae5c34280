#pragma once
// Where the game's files live: scene files and templates under the asset root, clips generated
// by the build under the resource root. The environment (KEL_ASSETS, KEL_RESOURCES) or the
// executables' options move them; otherwise a program run from its build folder uses the build's
// own folders, and any other (an installed or copied one) the folders beside its own:
// <bin>/../share/kelvora/assets and .../resources.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine::Resources {

void SetAssetRoot(const std::filesystem::path& root);
void SetResourceRoot(const std::filesystem::path& root);
// How many times either root has been moved: what was found under the old ones may be gone.
unsigned long RootsMoved();
std::filesystem::path AssetRoot();
std::filesystem::path ResourceRoot();

// How one root is chosen, apart from where its inputs come from (the tests give their own).
struct RootChoice {
  const char* override = nullptr;       // the environment's value, if any
  std::filesystem::path buildRoot;      // the build's folder for this root
  std::filesystem::path buildFolder;    // the build folder itself
  std::filesystem::path executable;     // the running program
  std::filesystem::path besideProgram;  // the installed root, relative to the program's folder
};
std::filesystem::path ChooseRoot(const RootChoice& choice);

std::filesystem::path ScenePath(const std::filesystem::path& file);
std::filesystem::path TemplatePath(std::string_view name);
// "SFX/pickup" → the first existing "<root>/SFX/pickup<ext>", resource root first.
std::optional<std::filesystem::path> Find(std::string_view resourcePath, std::initializer_list<const char*> extensions);

}  // namespace engine::Resources
