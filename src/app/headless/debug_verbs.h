#pragma once
namespace app {
class ScriptRunner;
// `debug crash segv|abort|exception`: ends the program the way a fault would, for testing the
// crash note. Nothing a player does reaches it.
void AddDebugVerbs(ScriptRunner& runner);
}  // namespace app
