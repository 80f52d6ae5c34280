#pragma once
namespace app {
class ScriptRunner;
// Every verb beyond the core ones: input (stick, pad, key, drag, back), more prints, the autopilot.
void AddHeadlessVerbs(ScriptRunner& runner);
}  // namespace app
