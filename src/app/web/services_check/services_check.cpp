// kelvora-web-services-check: the game without a picture, on the browser's services (saves in
// IndexedDB with the tab lock, fetch, config.json, Web Audio, the tab's visibility), for the
// browser tests of those services. The page calls window.kelvoraCheck.run(text), which runs the
// lines as kelvora-headless runs its script and answers with what they printed; between calls the
// game runs at the page's frame rate. The real page is kelvora-web.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "app/component_types.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "engine/engine.h"
#include "platform/notifications/notification_center.h"
#include "platform/prefs/prefs.h"
#include "web/web_services.h"

namespace {

engine::Engine* game = nullptr;
std::string lastAnswer;

EM_JS(void, kel_check_show, (const char* state, const char* message), {
  globalThis.kelvoraCheckState = {state: UTF8ToString(state), message: UTF8ToString(message)};
});

void ShowOnPage(const std::string& state, const std::string& message) { kel_check_show(state.c_str(), message.c_str()); }

void Frame() {
  try {
    game->Frame(1.0f / 60.0f);
    web::refreshWebAudio();
  } catch (const std::exception& e) {
    std::cerr << "kelvora-web-services-check: stopped by an error: " << e.what() << "\n";
    emscripten_cancel_main_loop();
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* kel_check_run(const char* text) {
  std::istringstream in(text);
  std::ostringstream out;
  try {
    app::ScriptRunner runner(*game, out, out);
    app::AddHeadlessVerbs(runner);
    runner.run(in);
  } catch (const std::exception& e) {
    out << "error: " << e.what() << "\n";
  }
  lastAnswer = out.str();
  return lastAnswer.c_str();
}

int main() {
  engine::Resources::SetAssetRoot("/assets");
  engine::Resources::SetResourceRoot("/resources");
  static engine::Engine engine;
  game = &engine;
  app::RegisterComponentTypes();

  web::StoreProblem problem = web::StoreProblem::None;
  std::string message;
  auto store = web::makeBrowserStore([](const std::string& line) { engine::Log::Error(line); }, &problem, &message);
  if (!store) {
    ShowOnPage("elsewhere", message);
    return 0;
  }
  platform::SavedKeys::UseStore(std::move(store));
  platform::notifications::NotificationCenter::UseMemoryOnly();
  web::usePublisherSettingsFromPage();
  engine::SetAudioBackend(web::makeWebAudio());
  web::pauseWhenTabHidden(engine.system<engine::InputSystem>());

  std::string error;
  if (!engine.LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error) || engine.buildList().empty()) {
    ShowOnPage("error", error.empty() ? "the build's scene list is empty" : error);
    return 0;
  }
  engine.LoadScene(engine.buildList()[0].name);
  ShowOnPage(problem == web::StoreProblem::StorageBlocked ? "unsaved" : "running", message);
  emscripten_set_main_loop(&Frame, 0, false);
  return 0;
}
