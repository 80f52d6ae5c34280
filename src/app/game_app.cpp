#include "app/game_app.h"

#include "app/component_types.h"
#include "platform/app/application.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"

namespace app {

GameApp::GameApp() : engine_(std::make_unique<engine::Engine>()) {}
GameApp::~GameApp() = default;

bool GameApp::start(const AppOptions& options, std::string* error) {
  RegisterComponentTypes();
  if (options.seed) engine::Random::InitState(*options.seed);

  if (!options.dataDir.empty()) platform::Application::setDataFolder(options.dataDir);
  if (options.memoryStore) {
    platform::SavedKeys::UseStore(platform::MakeMemoryStore());
  } else {
    const auto file = platform::Application::dataFolder() / "prefs.sqlite";
    platform::SavedKeys::UseStore(
        platform::OpenSqliteStore(file, [](const std::string& line) { engine::Log::Error(line); }));
  }

  if (!engine_->LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", error)) return false;
  if (options.startScene.empty()) return engine_->LoadSceneByIndex(0) || (*error = "the launch scene failed to load", false);
  if (engine_->buildIndexOf(options.startScene) < 0) {
    *error = "no scene named \"" + options.startScene + "\" in the build's scene list";
    return false;
  }
  // The launch scene places the run-long services (saved progress, music, sound, pop-ups, ads);
  // starting elsewhere still passes through it, as every real run does.
  if (engine_->buildIndexOf(options.startScene) != 0 && !engine_->LoadSceneByIndex(0)) {
    *error = "the launch scene failed to load";
    return false;
  }
  if (!engine_->LoadScene(options.startScene)) {
    *error = "scene \"" + options.startScene + "\" failed to load";
    return false;
  }
  return engine_->activeScene() && engine_->activeScene()->name() == options.startScene
             ? true
             : (*error = "scene \"" + options.startScene + "\" failed to load", false);
}

}  // namespace app
