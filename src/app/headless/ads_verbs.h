#pragma once
namespace app {
class ScriptRunner;
// The simulated ad networks and the device as a script drives them: `ads`, `video`, `focus`,
// `network`, `orientation`, and `print ads`.
void AddAdsVerbs(ScriptRunner& runner);
}  // namespace app
