/*
 * Gives a script runner the commands and prints it does not have by itself, one registering call
 * per group. The two groups defined here only store handlers; those run later, when a script line
 * names them, and reach the engine and the output through the runner they are handed.
 */
#include "app/headless/headless_verbs.h"

#include "app/headless/ads_verbs.h"
#include "app/headless/autopilot.h"
#include "app/headless/camera_report.h"
#include "app/headless/debug_verbs.h"
#include "app/headless/drag_gesture.h"
#include "app/headless/input_verbs.h"
#include "app/headless/script_runner.h"
#include "engine/input/input.h"

namespace app {

namespace {

void AddUiPrints(ScriptRunner& runner) {
  runner.addPrinter("interactable", [](ScriptRunner& r, const ScriptRunner::Args& a) {
    if (a.size() < 2) throw ScriptError{"usage: print interactable PATH"};
    // An unquoted path with spaces arrives as several words, so it is cut from the raw text after
    // `interactable`, which keeps its spaces as written.
    const std::string path = a.size() == 2 ? a[1] : a.rest.substr(a.rest.find_first_not_of(" \t", a[0].size()));
    engine::Node* o = r.object(path);
    auto* button = o->Get<engine::Button>();
    if (!button) throw ScriptError{"\"" + path + "\" is not a button"};
    r.emit({{"path", path}, {"interactable", button->interactable}, {"active", o->shownInTree()}});
  });
}

void AddBackKey(ScriptRunner& runner) {
  // Down and up between two frames: the next frame sees one press, as a tap of the phone's back key.
  runner.addVerb("back", "back", [](ScriptRunner& r, const ScriptRunner::Args& a) {
    ScriptRunner::expectCount(a, 0, "back");
    auto& input = r.engine().system<engine::InputSystem>();
    input.queueKey(engine::Key::Back, true);
    input.queueKey(engine::Key::Back, false);
  });
}

}  // namespace

// A name registered twice keeps the later handler, so the order counts if two groups share one.
void AddHeadlessVerbs(ScriptRunner& runner) {
  AddUiPrints(runner);
  AddBackKey(runner);
  AddAdsVerbs(runner);
  AddInputVerbs(runner);
  AddDragVerb(runner);
  AddAutoplayVerb(runner);
  AddCameraReportVerbs(runner);
  AddDebugVerbs(runner);
}

}  // namespace app
