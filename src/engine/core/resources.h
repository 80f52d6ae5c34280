#pragma once
// Where the game's files live: scene files and templates under the asset root, clips generated
// by the build under the resource root. Both default to the build's own folders and can be moved
// by the environment (KEL_ASSETS, KEL_RESOURCES) or by the executables' options.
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

std::filesystem::path ScenePath(const std::filesystem::path& file);
std::filesystem::path TemplatePath(std::string_view name);
// "SFX/pickup" → the first existing "<root>/SFX/pickup<ext>", resource root first.
std::optional<std::filesystem::path> Find(std::string_view resourcePath, std::initializer_list<const char*> extensions);

}  // namespace engine::Resources
