#pragma once
// Start-up shared by both executables: the store in the data folder, every component type, the
// build's scene list and the first scene.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"

namespace platform {
class KeyValueStore;
}
namespace platform::Application {
class DataFolderLock;
}

namespace app {

// Exit status of either program when another process already runs on the same data folder.
constexpr int kDataFolderInUse = 4;

struct AppOptions {
  std::filesystem::path dataDir;  // empty: the user's data folder
  std::string startScene;         // empty: the launch scene (first of the build list)
  std::optional<uint64_t> seed;   // fixed random seed (headless runs are repeatable)
  bool memoryStore = false;       // keep saves in memory only
  // Where saves go when there is no data folder (the browser's storage): the store it opens is
  // the run's, and reminders stay in memory. Unset: the data folder's file (or memory, above).
  std::function<std::unique_ptr<platform::KeyValueStore>()> openStore;
  // Publisher settings from the command line; empty: not given (see ads/publisher_settings.h).
  std::string promotionServer, geolocationUrl, geolocationKey, caFile;
};

class GameApp {
 public:
  GameApp();
  ~GameApp();
  // Takes the data folder for the run (a --memory-store run takes none): false, with one line,
  // when another process has it. start() does this first unless it was done already; the desktop
  // does it before opening its window.
  bool claimDataFolder(const AppOptions& options, std::string* error);
  // False with a message when the game cannot start (folder in use, no scene list, no such scene).
  bool start(const AppOptions& options, std::string* error);
  // After a failed start: whether it failed because the data folder was in use.
  bool dataFolderInUse() const { return folderInUse_; }
  engine::Engine& engine() { return *engine_; }
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;

 private:
  bool loadAtOnce(const std::string& scene, std::string* error);
  // The publisher's settings: the options over the environment over config.json.
  void usePublisherSettings(const AppOptions& options);
  std::unique_ptr<engine::Engine> engine_;
  // Held until the game is destroyed, after its last save.
  std::unique_ptr<platform::Application::DataFolderLock> folderLock_;
  bool folderClaimed_ = false;
  bool folderInUse_ = false;
};

}  // namespace app
