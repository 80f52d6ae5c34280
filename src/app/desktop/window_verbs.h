#pragma once
// The staging script's verbs that only a window has: `window size WxH` and
// `window fullscreen on|off|toggle` (what F11 does). They let a script stage what a player does
// to the window, and a smoke test check the picture afterwards.
namespace desktop {
class Session;
}

namespace app {

class ScriptRunner;

void AddWindowVerbs(ScriptRunner& runner, desktop::Session& session);

}  // namespace app
