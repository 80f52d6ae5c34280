#pragma once
namespace app {
class ScriptRunner;
// The player's input verbs (`stick X Y`, `pad X Y`, `key down|up NAME`) and `print transform PATH`.
void AddInputVerbs(ScriptRunner& runner);
}  // namespace app
