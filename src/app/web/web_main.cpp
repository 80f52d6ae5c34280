// kelvora-web: the game in a browser tab. The same start-up as the desktop's kelvora (the game's
// services, the build's scene list, the launch scene) with the browser's back ends: the page's
// canvas and WebGL 2 context, its touch, mouse and keyboard, its animation frames as the main
// loop. The page (index.html, loader.js) downloads this program and its data, shows progress
// and errors, and offers the script hook window.kelvora (page_hook.js, and kel_run_begin below).
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "app/key_stand_ins.h"  // the player's chosen keys, as the desktop applies them
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/app/application.h"
#include "platform/kvstore/kvstore.h"
#include "platform/settings/player_settings.h"
#include "web/web_front.h"
#include "web/web_loop.h"
#include "web/web_services.h"

extern "C" {
// js/page_hook.js
void kel_page_ready();
void kel_page_error(const char* kind, const char* message);
void kel_page_run_done(const char* output);
void kel_page_left();
}

namespace {

// How long one of the page's ticks may spend on a script's lines before the page draws again,
// and how many frames a waiting line (`frames N`, `seconds S`) advances between two looks at the
// clock.
constexpr double kScriptSliceMs = 30;
constexpr long kFramesPerLook = 30;
constexpr long kLongestWait = 24L * 60 * 60;  // seconds: what the runner's own verbs allow

struct WebGame {
  app::GameApp game;
  std::unique_ptr<web::Front> front;
  bool readyTold = false;
  // The script hook's run: its lines, run a slice per tick, and what they printed.
  std::ostringstream scriptOut;
  std::unique_ptr<app::ScriptRunner> runner;
  std::deque<std::string> pending;
  long framesLeft = 0;  // of the waiting line being run
  int lineNumber = 0;
  bool running = false;
};

WebGame* g_game = nullptr;  // the page's one game, alive as long as the page

// The frames a line that only waits (`frames N`, `seconds S`, valid) advances; -1 for any other
// line, which the runner runs whole (and reports, when it is wrong).
long WaitingFrames(const std::string& line) {
  const std::vector<std::string> words = app::SplitWords(line);
  if (words.size() != 2) return -1;
  try {
    if (words[0] == "frames") {
      const long n = app::ScriptRunner::integer(words[1], "N");
      return n >= 0 && n <= kLongestWait * 60 ? n : -1;
    }
    if (words[0] == "seconds") {
      const float seconds = app::ScriptRunner::number(words[1], "S");
      return seconds >= 0 && seconds <= kLongestWait ? std::lround(seconds / app::GameApp::kHeadlessFrame) : -1;
    }
  } catch (const app::ScriptError&) {
  }
  return -1;
}

// Runs the script's lines for a slice of the page's tick. A line that waits many frames is
// advanced a few at a time, so even `seconds 600` leaves the page drawing and answering.
void RunScriptSlice(WebGame& g) {
  const double until = emscripten_get_now() + kScriptSliceMs;
  while (emscripten_get_now() < until) {
    if (g.framesLeft > 0) {
      const long n = std::min(g.framesLeft, kFramesPerLook);
      g.runner->advanceFrames(n);
      g.framesLeft -= n;
      continue;
    }
    if (g.pending.empty()) break;
    const std::string line = std::move(g.pending.front());
    g.pending.pop_front();
    ++g.lineNumber;
    if (const long frames = WaitingFrames(line); frames >= 0) {
      g.framesLeft = frames;
      continue;
    }
    if (line.size() > app::ScriptRunner::kMaxLineBytes) {
      g.scriptOut << "error: line " << g.lineNumber << ": longer than " << app::ScriptRunner::kMaxLineBytes
                  << " bytes; the line is skipped\n";
      continue;
    }
    try {
      g.runner->runLine(line, g.lineNumber);
    } catch (const std::exception& e) {
      g.scriptOut << "error: line " << g.lineNumber << ": " << e.what() << "\n";
    }
  }
  if (!g.pending.empty() || g.framesLeft > 0) return;
  g.running = false;
  g.front->setDrawing(true);
  const std::string out = g.scriptOut.str();
  g.scriptOut.str("");
  kel_page_run_done(out.c_str());
}

void Tick(float seconds) {
  WebGame& g = *g_game;
  try {
    if (g.running) {
      // A script's frames are the headless runner's fixed 60ths; the page shows where it got to.
      RunScriptSlice(g);
      g.front->draw();
      return;
    }
    g.front->frame(seconds);
    web::refreshWebAudio();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("a frame stopped on an error: ") + e.what());
  }
  if (!g.readyTold && g.front->framesDrawn() > 0) {
    g.readyTold = true;
    kel_page_ready();
  }
  if (platform::Application::quitRequested()) {
    // The game's EXIT: the desktop's program ends here; a page cannot close its tab, so the game
    // stops and falls silent, and the page says goodbye over its last picture.
    web::StopMainLoop();
    web::setWebAudioGains(0.0f, 0.0f);
    kel_page_left();
  }
}

int Start() {
  // Where the page's data package put the game's files (src/app/web/CMakeLists.txt).
  engine::Resources::SetAssetRoot("/assets");
  engine::Resources::SetResourceRoot("/resources");
  web::loadPlayerSettingsFromPage();
  // Another tab that has the game keeps it: this one says so and starts nothing, not even the
  // canvas, so it cannot write over that tab's progress.
  web::StoreProblem storeProblem = web::StoreProblem::None;
  std::string storeMessage;
  auto store =
      web::makeBrowserStore([](const std::string& line) { engine::Log::Error(line); }, &storeProblem, &storeMessage);
  if (!store) {
    kel_page_error("other-tab", "");
    return 4;
  }
  auto* g = new WebGame();
  g_game = g;
  std::string error;
  g->front = web::Front::Open(g->game.engine(), "#canvas", &error);
  if (!g->front) {
    kel_page_error("webgl", error.c_str());
    return 1;
  }
  const platform::PlayerSettings& chosen = platform::Settings::Current();
  g->front->setTextScale(static_cast<float>(chosen.textSize) / 100.0f);
  g->front->setKeyStandIns(app::KeyStandIns(chosen));
  platform::Settings::AddListener(
      [g](const platform::PlayerSettings& s) { g->front->setKeyStandIns(app::KeyStandIns(s)); });
  platform::Settings::AddListener(
      [g](const platform::PlayerSettings& s) { g->front->setTextScale(static_cast<float>(s.textSize) / 100.0f); });
  engine::SetAudioBackend(web::makeWebAudio());
  const auto followVolumes = [](const platform::PlayerSettings& s) {
    web::setWebAudioGains(static_cast<float>(s.musicVolume) / 100.0f, static_cast<float>(s.effectsVolume) / 100.0f);
  };
  followVolumes(chosen);
  platform::Settings::AddListener(followVolumes);
  web::pauseWhenTabHidden(g->game.engine().system<engine::InputSystem>());

  app::AppOptions options;
  // Whoever opens the store first has it: the start-up takes the one opened above.
  auto opened = std::make_shared<std::unique_ptr<platform::KeyValueStore>>(std::move(store));
  options.openStore = [opened] { return std::move(*opened); };
  // The publisher's config.json beside the page stands where the desktop's options do.
  const game::PublisherSettings publisher = web::publisherSettingsFromPage();
  options.promotionServer = publisher.promotionServer.value_or("");
  options.geolocationUrl = publisher.geolocationUrl.value_or("");
  options.geolocationKey = publisher.geolocationKey.value_or("");
  if (!g->game.start(options, &error)) {
    kel_page_error("start", error.c_str());
    return 2;
  }
  g->runner = std::make_unique<app::ScriptRunner>(g->game.engine(), g->scriptOut, g->scriptOut);
  app::AddHeadlessVerbs(*g->runner);
  web::StartMainLoop(Tick);
  return 0;
}

}  // namespace

extern "C" {

// window.kelvora.run(text): queues the lines of `text` for the runner. 0 when taken, 1 while an
// earlier run goes on (the page queues runs one after another), 2 before the game started.
EMSCRIPTEN_KEEPALIVE int kel_run_begin(const char* text) {
  if (!g_game || !g_game->runner) return 2;
  if (g_game->running) return 1;
  std::istringstream in(text ? text : "");
  for (std::string line; std::getline(in, line);) g_game->pending.push_back(line);
  g_game->lineNumber = 0;
  g_game->framesLeft = 0;
  g_game->running = true;
  g_game->front->setDrawing(false);
  return 0;
}

}  // extern "C"

int main() {
  // Uncaught, an exception ends a WebAssembly program with nothing but a number.
  try {
    return Start();
  } catch (const std::exception& e) {
    kel_page_error("start", e.what());
    return 3;
  }
}
