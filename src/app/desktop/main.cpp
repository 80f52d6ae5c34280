// kelvora: the game in a window.
//
//   kelvora [--data-dir DIR] [--scene NAME] [--seed N] [--memory-store] [--size WxH] [--script FILE] [--screenshot FILE [--frames N]]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "desktop/session.h"
#include "platform/http/image.h"

namespace {

constexpr int kNoDisplay = 3;

void usage(std::ostream& out) {
  out << "usage: kelvora [--data-dir DIR] [--scene NAME] [--seed N] [--memory-store] [--size WxH] [--script FILE] [--screenshot FILE [--frames N]]\n"
         "  Plays the game in a window. Mouse or touch is the finger; WASD or the arrow keys steer;\n"
         "  Esc is the back key. --screenshot renders N frames (default 90) at 60 per second of game\n"
         "  time, writes the last one as a PNG and exits.\n";
}

bool parseSize(const std::string& text, glm::ivec2* out) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  *out = {w, h};
  return true;
}

bool parseCount(const std::string& text, long long max, long long* out) {
  try {
    size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size() || v < 1 || v > max) return false;
    *out = v;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  desktop::SessionSettings settings;
  std::string screenshot;
  std::string script;
  long long frames = 90;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::cerr << "kelvora: " << arg << " needs a value\n";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--help" || arg == "-h") {
      usage(std::cout);
      return 0;
    }
    if (arg == "--memory-store") {
      options.memoryStore = true;
      continue;
    }
    if (arg != "--data-dir" && arg != "--scene" && arg != "--seed" && arg != "--size" && arg != "--screenshot" &&
        arg != "--frames" && arg != "--script") {
      std::cerr << "kelvora: unknown option " << arg << "\n";
      usage(std::cerr);
      return 2;
    }
    if (!(v = value())) return 2;
    if (arg == "--data-dir") {
      options.dataDir = *v;
    } else if (arg == "--scene") {
      options.startScene = *v;
    } else if (arg == "--seed") {
      long long seed = 0;
      if (!parseCount(*v, (1LL << 62), &seed)) {
        std::cerr << "kelvora: --seed needs a positive whole number\n";
        return 2;
      }
      options.seed = static_cast<uint64_t>(seed);
    } else if (arg == "--size") {
      if (!parseSize(*v, &settings.size)) {
        std::cerr << "kelvora: --size needs WIDTHxHEIGHT, e.g. 1280x720 (64 to 8192 each)\n";
        return 2;
      }
    } else if (arg == "--script") {
      script = *v;
    } else if (arg == "--screenshot") {
      screenshot = *v;
    } else if (arg == "--frames") {
      if (!parseCount(*v, 1000000, &frames)) {
        std::cerr << "kelvora: --frames needs a whole number from 1\n";
        return 2;
      }
    }
  }
  const bool capture = !screenshot.empty();
  if (capture) {
    // A screenshot is a fixed run: same frames, same picture, as fast as the machine draws.
    settings.vsync = false;
    settings.sound = false;
    if (!options.seed) options.seed = 1;
  }

  app::GameApp game;
  std::string error;
  desktop::SessionFailure failure = desktop::SessionFailure::None;
  auto session = desktop::Session::Open(game.engine(), settings, &error, &failure);
  if (!session) {
    std::cerr << "kelvora: " << error << "\n";
    if (failure == desktop::SessionFailure::NoDisplay || failure == desktop::SessionFailure::NoOpenGL) {
      std::cerr << "kelvora: the desktop game needs a display with OpenGL 3.3. Without one, play the same game with\n"
                   "  kelvora-headless (next to this program), e.g. kelvora-headless --scene \"main game\"\n";
      return kNoDisplay;
    }
    return 2;
  }
  if (!game.start(options, &error)) {
    std::cerr << "kelvora: " << error << "\n";
    return 2;
  }

  // A headless-style script first (stage a level for a screenshot, say): the same commands as
  // kelvora-headless, run without drawing.
  if (!script.empty()) {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "kelvora: cannot read the script " << script << "\n";
      return 2;
    }
    app::ScriptRunner runner(game.engine(), std::cout, std::cerr);
    app::AddHeadlessVerbs(runner);
    runner.addFrameObserver([&session] { session->pumpEvents(); });
    session->setDrawing(false);
    if (runner.run(in) > 0) std::cerr << "kelvora: " << runner.failures() << " script line(s) failed\n";
    session->setDrawing(true);
  }

  if (capture) {
    platform::http::Image picture;
    for (long long f = 1; f <= frames; ++f) {
      session->pollEvents();
      session->frame(1.0f / 60.0f, f == frames ? &picture : nullptr);
    }
    if (!platform::http::encodePng(picture, screenshot, &error)) {
      std::cerr << "kelvora: cannot write the screenshot: " << error << "\n";
      return 1;
    }
    return 0;
  }
  while (session->pollEvents()) session->frame(session->realDelta());
  return 0;
}
