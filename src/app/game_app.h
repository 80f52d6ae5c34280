#pragma once
// Start-up shared by both executables: the store in the data folder, every component type, the
// build's scene list and the first scene.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"

namespace app {

struct AppOptions {
  std::filesystem::path dataDir;   // empty: the user's data folder
  std::string startScene;          // empty: the launch scene (first of the build list)
  std::optional<uint64_t> seed;    // fixed random seed (headless runs are repeatable)
  bool memoryStore = false;        // keep saves in memory only
  // Publisher settings from the command line; empty: not given (see ads/publisher_settings.h).
  std::string promotionServer, geolocationUrl, geolocationKey, caFile;
};

class GameApp {
 public:
  GameApp();
  ~GameApp();
  // False with a message when the game cannot start (no scene list, no such scene).
  bool start(const AppOptions& options, std::string* error);
  engine::Engine& engine() { return *engine_; }
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;

 private:
  bool loadAtOnce(const std::string& scene, std::string* error);
  // The publisher's settings: the options over the environment over config.json.
  void usePublisherSettings(const AppOptions& options);
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
