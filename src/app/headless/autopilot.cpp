#include "app/headless/autopilot.h"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "app/headless/panel_answers.h"
#include "app/headless/script_runner.h"
#include "engine/navigation/navigation.h"
#include "platform/prefs/prefs.h"
#include "platform/touch/joystick.h"
#include "world/Arrow.h"

namespace app {

namespace {

using nlohmann::json;

constexpr const char* kMainGame = "main game";
constexpr float kArrived = 0.35f;       // close enough to the target to let go of the stick
constexpr float kPressReach = 3.0f;     // the action button is pressed within this of the target
constexpr float kCornerReached = 0.25f; // a route corner this close is behind us
constexpr double kStallSeconds = 1.5;   // no headway for this long: wriggle free

// Mini-game panels: answered by PanelAnswers while one is up.
constexpr const char* kMiniGamePanels[] = {
    "Canvas/ATMPanel", "Canvas/CalculatorPanel", "Canvas/ShoppingPanel", "HomeworkBoard1", "HomeworkBoard2"};

json Vec(glm::vec3 v) {
  auto r = [](float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0; };
  return json::array({r(v.x), r(v.y), r(v.z)});
}

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class Pilot {
 public:
  Pilot(ScriptRunner& runner, const AutopilotOptions& options) : r_(runner), options_(options) {}

  AutopilotResult play(int level) {
    platform::SavedKeys::SetInt("selected", level);
    platform::SavedKeys::Save();
    AutopilotResult result;
    // Let the scene on screen (the launch screen, at start-up) settle first: its run-long players
    // only become persistent once it has run a frame.
    r_.advanceFrames(1);
    if (!r_.engine().LoadScene(kMainGame) || sceneName() != kMainGame) {
      result.outcome = "stuck";
      emit({{"step", "load"}, {"error", "the main game did not load"}});
      return finish(result);
    }
    emit({{"step", "load"}, {"scene", kMainGame}, {"level", level}});
    const double start = engine::Time::realTime();
    while (true) {
      const std::string scene = sceneName();
      if (scene != kMainGame && scene != "loading") {
        result.outcome = scene;
        break;
      }
      if (scene == kMainGame) {
        readTimer();
        if (const char* panel = openMiniGame()) {
          if (!answers_.answer(panel)) {
            emit({{"step", "stuck"}, {"panel", panel}, {"reason", "nothing on this panel to answer"}});
            result.outcome = "stuck";
            break;
          }
        } else {
          act();
        }
      }
      if (engine::Time::realTime() - start > options_.giveUpAfter) {
        emit({{"step", "stuck"}, {"reason", "no result scene after " + std::to_string(int(options_.giveUpAfter)) + " s"}});
        result.outcome = "stuck";
        break;
      }
      r_.advanceFrames(1);
      ++frames_;
    }
    result.gameSeconds = engine::Time::realTime() - start;
    return finish(result);
  }

 private:
  AutopilotResult finish(AutopilotResult result) {
    releaseStick();
    result.timeLeft = timeLeft_;
    result.frames = frames_;
    emit({{"outcome", result.outcome}, {"timeLeft", result.timeLeft}});
    return result;
  }

  void emit(json line) {
    if (!line.contains("outcome")) line["t"] = std::round(engine::Time::time() * 100.0) / 100.0;
    r_.emit(line);
  }

  std::string sceneName() const {
    engine::Scene* s = r_.engine().activeScene();
    return s ? s->name() : "";
  }

  engine::Node* shown(const char* path) const {
    engine::Node* o = r_.engine().FindPath(path);
    return o && o->shownInTree() ? o : nullptr;
  }

  // A button a finger could press now.
  engine::Button* usable(const char* path) const {
    engine::Node* o = shown(path);
    auto* b = o ? o->Get<engine::Button>() : nullptr;
    return b && b->interactable ? b : nullptr;
  }

  bool tap(const char* path) {
    engine::Button* b = usable(path);
    if (!b) return false;
    releaseStick();
    emit({{"step", "tap"}, {"button", path}});
    b->Click();
    return true;
  }

  void readTimer() {
    if (engine::Node* o = r_.engine().FindPath("Canvas/HUD/Timer"))
      if (auto* t = o->Get<engine::Text>()) timeLeft_ = t->text;
  }

  const char* openMiniGame() const {
    for (const char* p : kMiniGamePanels)
      if (shown(p)) return p;
    return nullptr;
  }

  // One decision per frame: answer what is on screen first, then walk.
  void act() {
    if (tap("Canvas/InstructionPanel/Card/ins_ok")) return;
    if (tap("Canvas/DialogueBar/OK")) return;
    if (tap("Canvas/PlayButtons/doorbtn")) return;
    engine::Node* player = r_.engine().FindTagged("Player");
    game::Arrow* arrow = r_.engine().FindComponent<game::Arrow>();
    engine::Node* target = arrow ? arrow->Target : nullptr;
    if (!player || !target) {
      releaseStick();
      return;
    }
    const glm::vec3 here = player->transform().position();
    const glm::vec3 goal = target->transform().position();
    if (target != lastTarget_) {
      lastTarget_ = target;
      emit({{"step", "walk"}, {"target", target->path()}, {"at", Vec(goal)}});
    }
    // While the dialogue types, a person reads it rather than pressing a button left up from the last step.
    if (usable("Canvas/PlayButtons/babypickbtn") && !shown("Canvas/DialogueBar")) {
      if (Flat(here, goal) < kPressReach || ++buttonWait_ > 120) {
        buttonWait_ = 0;
        tap("Canvas/PlayButtons/babypickbtn");
        return;
      }
    } else {
      buttonWait_ = 0;
    }
    steer(here, goal);
  }

  // Holds the stick towards the next corner of the walkable route, in the camera's frame, as a
  // thumb would: up on the stick is "into the screen".
  void steer(glm::vec3 here, glm::vec3 goal) {
    auto* stick = r_.engine().FindComponent<platform::Joystick>();
    if (!stick) return;
    if (Flat(here, goal) < kArrived) {
      releaseStick();
      return;
    }
    glm::vec3 aim = goal;
    const engine::NavRoute path = engine::NavMesh::PlanRoute(here, goal);
    if (path.status != engine::NavRoute::Status::Invalid) {
      for (const glm::vec3& c : path.corners)
        if (Flat(c, here) > kCornerReached) {
          aim = c;
          break;
        }
    }
    glm::vec3 dir = aim - here;
    dir.y = 0;
    if (glm::length(dir) < 1e-4f) return;
    dir = glm::normalize(dir);
    if (stalled(here)) dir = glm::vec3(-dir.z, 0, dir.x) * (wriggle_ ? 1.f : -1.f);
    engine::Node* cam = r_.engine().FindTagged("MainCamera");
    glm::vec3 fwd = cam ? cam->transform().forward() : glm::vec3(0, 0, 1);
    fwd.y = 0;
    if (glm::length(fwd) < 1e-4f) fwd = {0, 0, 1};
    fwd = glm::normalize(fwd);
    const glm::vec3 right(fwd.z, 0, -fwd.x);
    // Ease off near the goal, so the character does not overshoot a small zone.
    const float pace = std::clamp(Flat(here, goal) / 1.2f, 0.45f, 1.0f);
    const glm::vec2 axes = glm::vec2(glm::dot(dir, right), glm::dot(dir, fwd)) * pace;
    if (glm::length(axes - held_) > 0.05f) {
      held_ = axes;
      stick->SetAxes(axes.x, axes.y);
    }
  }

  // True while wriggling out of a snag: no headway for a while, then a short sidestep.
  bool stalled(glm::vec3 here) {
    const double now = engine::Time::time();
    if (sidestepUntil_ > now) return true;
    if (glm::length(here - progressAt_) > 0.3f) {
      progressAt_ = here;
      progressTime_ = now;
      return false;
    }
    if (now - progressTime_ > kStallSeconds) {
      wriggle_ = !wriggle_;
      sidestepUntil_ = now + 0.6;
      progressTime_ = now + 0.6;
      emit({{"step", "sidestep"}, {"at", Vec(here)}});
      return true;
    }
    return false;
  }

  void releaseStick() {
    if (held_ == glm::vec2(0)) return;
    held_ = glm::vec2(0);
    if (auto* stick = r_.engine().FindComponent<platform::Joystick>()) stick->SetAxes(0, 0);
  }

  ScriptRunner& r_;
  AutopilotOptions options_;
  PanelAnswers answers_{r_, [this](json line) { emit(std::move(line)); }};
  std::string timeLeft_;
  engine::Node* lastTarget_ = nullptr;
  glm::vec2 held_{0};
  int buttonWait_ = 0;
  glm::vec3 progressAt_{0};
  double progressTime_ = 0;
  double sidestepUntil_ = 0;
  bool wriggle_ = false;
  long frames_ = 0;
};

}  // namespace

AutopilotResult Autoplay(ScriptRunner& runner, int level, const AutopilotOptions& options) {
  return Pilot(runner, options).play(level);
}

void AddAutoplayVerb(ScriptRunner& runner) {
  runner.addVerb("autoplay", "autoplay N", [](ScriptRunner& r, const ScriptRunner::Args& a) {
    ScriptRunner::expectCount(a, 1, "autoplay N");
    const long level = ScriptRunner::integer(a[0], "N");
    if (level < 1 || level > 10) throw ScriptError{"N must be a level from 1 to 10"};
    if (r.engine().buildIndexOf(kMainGame) < 0) throw ScriptError{"the build's scene list has no main game"};
    Autoplay(r, static_cast<int>(level));
  });
}

}  // namespace app
