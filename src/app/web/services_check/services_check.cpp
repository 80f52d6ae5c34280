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

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "ads/publisher_settings.h"
#include "app/component_types.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "engine/engine.h"
#include "platform/notifications/notification_center.h"
#include "platform/prefs/prefs.h"
#include "web/web_services.h"

namespace {

engine::Engine* running = nullptr;
std::string lastAnswer;

// The tests' own HTTP client, with short limits so a slow server is found out quickly.
platform::http::Client& TestClient() {
  static const auto client =
      web::makeFetchHttp({.connectTimeoutMs = 1500, .totalTimeoutMs = 3000, .maxBodyBytes = 64 * 1024});
  return *client;
}
std::map<int, nlohmann::json> fetched;  // request number -> what came back
int nextFetch = 1;

EM_JS(void, kel_check_show, (const char* state, const char* message),
      { globalThis.kelvoraCheckState = {state : UTF8ToString(state), message : UTF8ToString(message)}; });

void ShowOnPage(const std::string& state, const std::string& message) {
  kel_check_show(state.c_str(), message.c_str());
}

void Frame() {
  try {
    running->Frame(1.0f / 60.0f);
    TestClient().poll();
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
    app::ScriptRunner runner(*running, out, out);
    app::AddHeadlessVerbs(runner);
    runner.run(in);
  } catch (const std::exception& e) {
    out << "error: " << e.what() << "\n";
  }
  lastAnswer = out.str();
  return lastAnswer.c_str();
}

// Starts a request on the tests' client: `form` is a JSON array of [name, value] pairs, or empty
// for a GET. Gives the number kel_check_fetched() answers for.
extern "C" EMSCRIPTEN_KEEPALIVE int kel_check_fetch(const char* url, const char* form) {
  const int number = nextFetch++;
  platform::http::Request request = platform::http::Get(url);
  if (*form) {
    platform::http::FormFields fields;
    for (const auto& pair : nlohmann::json::parse(form)) fields.emplace_back(pair[0], pair[1]);
    request = platform::http::PostForm(url, std::move(fields));
  }
  const auto starting = std::make_shared<bool>(true);
  TestClient().start(std::move(request), [number, starting](platform::http::Response r) {
    // Bytes as numbers: a picture's body is not text.
    std::vector<int> bytes(r.body.begin(), r.body.end());
    for (int& b : bytes) b &= 0xff;
    fetched[number] = {{"result", platform::http::toString(r.result)},
                       {"status", r.status},
                       {"error", r.error},
                       {"body", bytes},
                       {"duringStart", *starting}};
  });
  *starting = false;
  return number;
}

// What request `number` came back with, as JSON text; "" while it runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kel_check_fetched(int number) {
  const auto it = fetched.find(number);
  lastAnswer = it == fetched.end() ? "" : it->second.dump();
  return lastAnswer.c_str();
}

// The publisher settings in force; the key only as whether there is one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kel_check_settings() {
  const auto& s = game::CurrentPublisherSettings();
  const auto text = [](const std::optional<std::string>& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); };
  lastAnswer = nlohmann::json{{"promotionServer", text(s.promotionServer)},
                              {"geolocationUrl", text(s.geolocationUrl)},
                              {"hasKey", s.geolocationKey.has_value()},
                              {"caFile", text(s.caFile)}}
                   .dump();
  return lastAnswer.c_str();
}

int main() {
  engine::Resources::SetAssetRoot("/assets");
  engine::Resources::SetResourceRoot("/resources");
  static engine::Engine engine;
  running = &engine;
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
  game::UsePublisherSettings(web::publisherSettingsFromPage());
  engine::SetAudioBackend(web::makeWebAudio());
  web::pauseWhenTabHidden(engine.system<engine::InputSystem>());

  std::string error;
  if (!engine.LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error) ||
      engine.buildList().empty()) {
    ShowOnPage("error", error.empty() ? "the build's scene list is empty" : error);
    return 0;
  }
  engine.LoadScene(engine.buildList()[0].name);
  ShowOnPage(problem == web::StoreProblem::StorageBlocked ? "unsaved" : "running", message);
  emscripten_set_main_loop(&Frame, 0, false);
  return 0;
}
