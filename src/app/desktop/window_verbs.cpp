/*
 * Gives scripts a `window` verb that changes the session's window and a `window` printer that
 * reports its size and fullscreen state. Both act on the session passed at registration, and a
 * malformed argument ends in a ScriptError.
 */
#include "app/desktop/window_verbs.h"

#include <string>

#include "app/headless/script_runner.h"
#include "desktop/session.h"

namespace app {

namespace {

// "WxH" with both sides from 64 to 8192, as --size takes them.
glm::ivec2 SizeOf(const std::string& word) {
  // Splits at the first x: "1000x600" gives 1000 and 600.
  const size_t x = word.find('x');
  if (x == std::string::npos) throw ScriptError{"a window size is WIDTHxHEIGHT, e.g. 1000x600"};
  const long w = ScriptRunner::integer(word.substr(0, x), "width");
  const long h = ScriptRunner::integer(word.substr(x + 1), "height");
  // Checked while still long, so the casts below cannot cut a huge number down to one that looks
  // valid.
  if (w < 64 || h < 64 || w > 8192 || h > 8192) throw ScriptError{"a window side runs from 64 to 8192"};
  return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

void AddWindowVerbs(ScriptRunner& runner, desktop::Session& session) {
  const std::string usage =
      "window size WxH | window fullscreen on|off|toggle | window focus lost|gained | window overlay on|off";
  runner.addPrinter("window", [&session](ScriptRunner& r, const ScriptRunner::Args&) {
    const glm::ivec2 size = session.windowSize();
    r.emit({{"window", std::to_string(size.x) + "x" + std::to_string(size.y)}, {"fullscreen", session.fullscreen()}});
  });
  // `usage` is captured by copy because the local string is gone when the verb runs; the session
  // is only referenced and must outlive the verb.
  runner.addVerb("window", usage, [usage, &session](ScriptRunner&, const ScriptRunner::Args& a) {
    ScriptRunner::expectCount(a, 2, usage);
    if (a[0] == "size") {
      session.setWindowSize(SizeOf(a[1]));
    } else if (a[0] == "focus" && (a[1] == "lost" || a[1] == "gained")) {
      session.sendFocusChange(a[1] == "gained");
    } else if (a[0] == "overlay" && (a[1] == "on" || a[1] == "off")) {
      session.setOverlayShown(a[1] == "on");
    } else if (a[0] == "fullscreen" && (a[1] == "on" || a[1] == "off" || a[1] == "toggle")) {
      // Toggle asks the session for its present state, so it also follows switches made outside
      // the script.
      session.setFullscreen(a[1] == "toggle" ? !session.fullscreen() : a[1] == "on");
    } else {
      throw ScriptError{"usage: " + usage};
    }
  });
}

}  // namespace app
