/*
 * Lets a script act on the game's touch controls and keyboard, and read back where an object
 * stands. The stick and pad verbs look up their control in the scene at each use and set its axes
 * directly, while the key verb goes through the engine's input queue. Bad arguments, a missing or
 * hidden control and refused axes all end as a ScriptError, which the runner reports against the
 * script line.
 */
#include "app/headless/input_verbs.h"

#include <cmath>
#include <string>

#include "app/headless/script_runner.h"
#include "engine/input/input.h"
#include "platform/settings/player_settings.h"
#include "platform/touch/touch_controls.h"

namespace app {

namespace {

using Args = ScriptRunner::Args;

// The first component of type T anywhere in the scene, shown or not.
template <class T>
T* FindIncludingHidden(engine::Engine& e) {
  for (engine::Node* root : e.allRoots())
    if (T* c = root->GetBelow<T>(true)) return c;
  return nullptr;
}

// The active control of type T, or an error that tells a missing one from a hidden one.
template <class T>
T& ActiveControl(ScriptRunner& r, const char* what) {
  // The plain search comes first and decides the result; the search through hidden objects only
  // chooses the wording of the error.
  if (T* c = r.engine().FindComponent<T>()) return *c;
  if (T* hidden = FindIncludingHidden<T>(r.engine()))
    throw ScriptError{std::string("the ") + what + " at \"" + hidden->node().path() +
                      "\" is hidden: the player cannot touch it now"};
  throw ScriptError{std::string("no ") + what + " in the scene"};
}

void AddStick(ScriptRunner& runner) {
  runner.addVerb("stick", "stick X Y", [](ScriptRunner& r, const Args& a) {
    ScriptRunner::expectCount(a, 2, "stick X Y");
    const float x = ScriptRunner::number(a[0], "X");
    const float y = ScriptRunner::number(a[1], "Y");
    // Each axis is checked by itself: `stick 1 1` passes although it is about 1.41 long, and
    // `stick 1.2 0` is refused.
    if (std::abs(x) > 1 || std::abs(y) > 1) throw ScriptError{"stick axes run from -1 to 1"};
    platform::Joystick& stick = ActiveControl<platform::Joystick>(r, "thumb stick");
    if (!stick.SetAxes(x, y)) throw ScriptError{"the thumb stick refused the axes (see the log)"};
  });
}

void AddPad(ScriptRunner& runner) {
  // Unlike the stick, the pad has no range check here: the numbers go to SetAxes as given, and its
  // answer decides.
  runner.addVerb("pad", "pad X Y", [](ScriptRunner& r, const Args& a) {
    ScriptRunner::expectCount(a, 2, "pad X Y");
    const float x = ScriptRunner::number(a[0], "X");
    const float y = ScriptRunner::number(a[1], "Y");
    platform::TouchPad& pad = ActiveControl<platform::TouchPad>(r, "touch pad");
    if (!pad.SetAxes(x, y)) throw ScriptError{"the touch pad refused the axes (see the log)"};
  });
}

// The script's keys are the ones a player can choose in the settings, with two names of its own:
// "back" (a phone's back key) and "enter" (Return's other name).
engine::KeyName KeyByName(const std::string& name) {
  // The script's own two names are tried before the settings' labels, so they win over a label
  // spelled the same.
  if (name == "back") return engine::Key::Back;
  if (name == "enter") return engine::Key::Return;
  const engine::KeyName key = platform::KeyFromLabel(name);
  if (key != engine::Key::None) return key;
  throw ScriptError{"unknown key \"" + name +
                    "\"; keys are a-z, 0-9, back, enter and the settings' key names (space, return, up, ...)"};
}

void AddKey(ScriptRunner& runner) {
  const std::string usage = "key down|up NAME";
  // The handler outlives this function, so it captures its own copy of `usage`.
  runner.addVerb("key", usage, [usage](ScriptRunner& r, const Args& a) {
    ScriptRunner::expectCount(a, 2, usage);
    if (a[0] != "down" && a[0] != "up") throw ScriptError{"usage: " + usage};
    const engine::KeyName key = KeyByName(a[1]);
    // Queues one change only: a key put down is let go by a `key up` line of the script, not by
    // this verb.
    r.engine().system<engine::InputSystem>().queueKey(key, a[0] == "down");
  });
}

void AddTransformPrint(ScriptRunner& runner) {
  runner.addPrinter("transform", [](ScriptRunner& r, const Args& a) {
    if (a.size() < 2) throw ScriptError{"usage: print transform PATH"};
    // For `print transform Main Camera/Arm` the search starts at 9, the length of `transform`,
    // finds the path at 10 and takes the rest of the line from there.
    const std::string path = a.size() == 2 ? a[1] : a.rest.substr(a.rest.find_first_not_of(" \t", a[0].size()));
    const engine::Transform& t = r.object(path)->transform();
    const glm::vec3 p = t.position();
    const glm::vec3 e = t.eulerAngles();
    r.emit({{"path", path}, {"position", {p.x, p.y, p.z}}, {"rotation", {e.x, e.y, e.z}}});
  });
}

}  // namespace

void AddInputVerbs(ScriptRunner& runner) {
  AddStick(runner);
  AddPad(runner);
  AddKey(runner);
  AddTransformPrint(runner);
}

}  // namespace app
