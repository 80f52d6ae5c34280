#include "app/game_app.h"

#include "ads/publisher_settings.h"
#include "ads/web_requests.h"
#include "app/component_types.h"
#include "app/config_place.h"
#include "platform/app/application.h"
#include "platform/app/data_folder_lock.h"
#include "platform/app/user_folders.h"
#include "platform/kvstore/kvstore.h"
#include "platform/notifications/notification_center.h"
#include "platform/prefs/prefs.h"

namespace app {

GameApp::GameApp() : engine_(std::make_unique<engine::Engine>()) {}

// The engine goes first: the scenes' components may still save while they are torn down, and the
// folder must stay this run's until then.
GameApp::~GameApp() { engine_.reset(); }

bool GameApp::claimDataFolder(const AppOptions& options, std::string* error) {
  using platform::Application::DataFolderLock;
  if (folderClaimed_) return true;
  if (!options.dataDir.empty()) platform::Application::setDataFolder(options.dataDir);
  if (options.memoryStore || options.openStore) {
    folderClaimed_ = true;
    return true;
  }
  const auto folder = platform::Application::dataFolder();
  auto lock = std::make_unique<DataFolderLock>(DataFolderLock::Take(folder));
  switch (lock->outcome()) {
    case DataFolderLock::Outcome::InUse:
      folderInUse_ = true;
      *error = "the save folder " + folder.string() + " is in use by another copy of the game (it holds " +
               DataFolderLock::kFileName + "); close that one, or give this one another --data-dir";
      return false;
    case DataFolderLock::Outcome::Unavailable:
      // The run goes on unguarded, as it would without locks at all: a folder that refuses the lock
      // file refuses the store's journal too, so its saves fail (and say so) anyway; only a file
      // system without locks lets it save unguarded, and this line says so.
      engine::Log::Error("the save folder " + folder.string() + " cannot be locked for this run (" + lock->reason() +
                         ")");
      break;
    case DataFolderLock::Outcome::Held: break;
  }
  folderLock_ = std::move(lock);
  folderClaimed_ = true;
  return true;
}

bool GameApp::start(const AppOptions& options, std::string* error) {
  if (!claimDataFolder(options, error)) return false;
  RegisterComponentTypes();
  if (options.seed) engine::Random::InitState(*options.seed);

  usePublisherSettings(options);
  if (options.memoryStore) {
    // Nothing of the run reaches a file: neither saves nor reminders.
    platform::SavedKeys::UseStore(platform::MakeMemoryStore());
    platform::notifications::NotificationCenter::UseMemoryOnly();
  } else if (options.openStore) {
    platform::SavedKeys::UseStore(options.openStore());
    platform::notifications::NotificationCenter::UseMemoryOnly();
  } else {
#ifdef __EMSCRIPTEN__
    // The browser has no data folder (nor SQLite): its program always brings its store.
    *error = "no save store for this run (the web program gives one with openStore)";
    return false;
#else
    const auto file = platform::Application::dataFolder() / "prefs.sqlite";
    platform::SavedKeys::UseStore(
        platform::OpenSqliteStore(file, [](const std::string& line) { engine::Log::Error(line); }));
#endif
  }

  if (!engine_->LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", error)) return false;
  // The launch scene places the run-long services (saved progress, music, sound, pop-ups, ads);
  // starting elsewhere still passes through it, as every real run does. A scene that cannot load
  // is a failed start, never a run without a scene.
  if (!options.startScene.empty() && engine_->buildIndexOf(options.startScene) < 0) {
    *error = "no scene named \"" + options.startScene + "\" in the build's scene list";
    return false;
  }
  if (engine_->buildList().empty()) {
    *error = "the build's scene list is empty";
    return false;
  }
  if (!loadAtOnce(engine_->buildList()[0].name, error)) return false;
  if (options.startScene.empty() || engine_->buildIndexOf(options.startScene) == 0) return true;
  return loadAtOnce(options.startScene, error);
}

void GameApp::usePublisherSettings(const AppOptions& options) {
  game::PublisherSettings given;
  const auto unlessEmpty = [](const std::string& v) { return v.empty() ? std::nullopt : std::optional<std::string>(v); };
  given.promotionServer = unlessEmpty(options.promotionServer);
  given.geolocationUrl = unlessEmpty(options.geolocationUrl);
  given.geolocationKey = unlessEmpty(options.geolocationKey);
  given.caFile = unlessEmpty(options.caFile);
  const game::PublisherSettings settings = game::GatherPublisherSettings(
      given, ConfigFileToRead(platform::Application::configFolder(), platform::Application::dataFolder()));
  if (settings.caFile) {
    // Only ever widens trust: verification stays on, with the system's authorities as well.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*settings.caFile, ec)) {
      engine::Log::Error("the CA file " + *settings.caFile +
                         " is not a readable file; only the system's authorities are trusted");
    } else {
      auto http = game::WebRequests::Configured();
      http.caFile = *settings.caFile;
      game::WebRequests::Configure(http);
    }
  }
  game::UsePublisherSettings(settings);
}

bool GameApp::loadAtOnce(const std::string& scene, std::string* error) {
  engine_->LoadScene(scene);
  if (engine_->activeScene() && engine_->activeScene()->name() == scene && engine_->lastLoadError().empty())
    return true;
  *error = "cannot start: scene \"" + scene + "\" did not load: " +
           (engine_->lastLoadError().empty() ? std::string("no reason given") : engine_->lastLoadError());
  return false;
}

}  // namespace app
