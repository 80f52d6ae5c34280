#include "app/headless/autopilot.h"

#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "app/headless/autopilot_lookups.h"
#include "app/headless/finger.h"
#include "app/headless/panel_answers.h"
#include "app/headless/script_runner.h"
#include "app/headless/sighted_answers.h"
#include "app/headless/sighted_pilot.h"
#include "engine/navigation/navigation.h"
#include "platform/adnetwork/ad_overlay.h"
#include "platform/fader/fader.h"
#include "platform/prefs/prefs.h"
#include "platform/touch/joystick.h"
#include "world/Arrow.h"

namespace app {

namespace {

using nlohmann::json;

constexpr const char* kMainGame = "main game";
constexpr float kArrived = 0.35f;        // close enough to the target to let go of the stick
constexpr float kPressReach = 3.0f;      // the action button is pressed within this of the target
constexpr float kCornerReached = 0.25f;  // a route corner this close is behind us
constexpr int kReplanFrames = 10;        // a way kept this many frames before it is looked for again
constexpr double kStallSeconds = 1.5;    // no headway for this long: wriggle free
constexpr int kButtonRest = 60;          // frames between two presses of the action button

// Mini-game panels: answered by PanelAnswers while one is up.
constexpr const char* kMiniGamePanels[] = {"Canvas/ATMPanel", "Canvas/CalculatorPanel", "Canvas/ShoppingPanel",
                                           "HomeworkBoard1", "HomeworkBoard2"};

json Vec(glm::vec3 v) {
  auto r = [](float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0; };
  return json::array({r(v.x), r(v.y), r(v.z)});
}

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class Pilot {
 public:
  Pilot(ScriptRunner& runner, const AutopilotOptions& options) : r_(runner), options_(options) {}

  AutopilotResult play(int level) {
    AutopilotResult result;
    if (options_.fromMenu ? !throughMenus(level) : !loadDirectly(level)) {
      result.outcome = "stuck";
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
      // While the screen fades there is nothing to touch: the level is ending or starting.
      if (scene == kMainGame && !platform::Fader::Fading() && !answerPopUps()) {
        readTimer();
        if (!options_.until.empty() && shown(options_.until.c_str())) {
          result.outcome = "until";
          break;
        }
        if (readDialogue()) {
          // Reading: nothing under the bar is touched until its OK.
        } else if (const char* panel = openMiniGame()) {
          const bool answered = options_.bySight ? seenAnswers_.answer(panel) : answers_.answer(panel);
          const std::string& refused = options_.bySight ? seenAnswers_.refusal() : answers_.refusal();
          if (!answered) {
            const std::string why = refused.empty() ? "nothing on this panel to answer" : refused;
            emit({{"step", "stuck"}, {"panel", panel}, {"reason", why}});
            result.outcome = "stuck";
            break;
          }
        } else if (options_.bySight) {
          actBySight();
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
  bool loadDirectly(int level) {
    platform::SavedKeys::SetInt("selected", level);
    platform::SavedKeys::Save();
    // Let the scene on screen (the launch screen, at start-up) settle first: its run-long players
    // only become persistent once it has run a frame.
    r_.advanceFrames(1);
    if (!r_.engine().LoadScene(kMainGame) || sceneName() != kMainGame) {
      emit({{"step", "load"}, {"error", "the main game did not load"}});
      return false;
    }
    return true;
  }

  // Launch screen -> menu -> Play -> selection -> tile N -> loading -> main game.
  bool throughMenus(int level) {
    if (!homeFromResultScreen() || !waitFor("menu", 15)) return false;
    // Progress a player would have made by now: the levels before N played, tile N open.
    const std::string lock = "level" + std::to_string(level);
    if (platform::SavedKeys::GetInt(lock) != 0) {
      platform::SavedKeys::SetInt(lock, 0);
      platform::SavedKeys::Save();
      emit({{"step", "unlock"}, {"level", level}});
    }
    if (!tapWhenSettled("Canvas/Play", 10) || !waitFor("selection", 10)) return false;
    const std::string tile = "Canvas/LevelContainer/Level" + std::to_string(level);
    if (!tapWhenSettled(tile.c_str(), 10) || !waitFor("loading", 10) || !waitFor(kMainGame, 20)) return false;
    return true;
  }

  // A result screen ("complete", "failed") leads home only through its own button: a person who
  // wants the menu presses it. Nothing to do on any other screen.
  bool homeFromResultScreen() {
    const std::string scene = sceneName();
    if (scene != "complete" && scene != "failed") return true;
    return tapWhenSettled("Canvas/Card/Home", 10);
  }

  // Frames until `scene` is on screen, answering pop-ups and ads on the way.
  bool waitFor(const std::string& scene, double limit) {
    for (int i = 0; i <= static_cast<int>(limit * 60); ++i) {
      if (sceneName() == scene) return true;
      answerPopUps();
      r_.advanceFrames(1);
    }
    emit({{"step", "stuck"},
          {"reason", "no \"" + scene + "\" after " + std::to_string(int(limit)) + " s"},
          {"scene", sceneName()}});
    return false;
  }

  // Taps `path` once the screen has faded in and nothing on top is left to answer.
  bool tapWhenSettled(const char* path, double limit) {
    std::string why;
    for (int i = 0; i <= static_cast<int>(limit * 60); ++i) {
      if (!platform::Fader::Fading() && !answerPopUps()) {
        engine::Node* o = r_.engine().FindPath(path);
        if (!o) {
          why = "no such button";
        } else if (why = TapAsAFinger(r_.engine(), *o, path); why.empty()) {
          emit({{"step", "tap"}, {"button", path}});
          return true;
        }
      }
      r_.advanceFrames(1);
    }
    emit({{"step", "stuck"}, {"button", path}, {"reason", why}});
    return false;
  }

  // An open pop-up or ad lies over everything: a person answers it first. True when it took this frame.
  bool answerPopUps() {
    if (shown("PopUpManager/ConsentPanel")) return tap("PopUpManager/ConsentPanel/Card/Accept");
    if (shown("PopUpManager/PopUp"))
      for (const char* b : {"PopUpManager/PopUp/Card/OkButton", "PopUpManager/PopUp/Card/RateLaterButton",
                            "PopUpManager/PopUp/Card/QuitNoButton"})
        if (tap(b)) return true;
    return find_.any<platform::ads::AdOverlay>([this](platform::ads::AdOverlay* ad) {
      if (!ad->shown()) return false;
      engine::Node* close = ad->node().FindChild("Panel");
      return close && (close = close->FindChild("Close")) && tap(close->path().c_str());
    });
  }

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

  // A finger's tap: only a button that is up, usable and not covered by anything on top.
  bool tap(const char* path) {
    engine::Node* o = usable(path) ? r_.engine().FindPath(path) : nullptr;
    glm::vec2 at{0};
    if (!o || !WhyAFingerCannotPress(r_.engine(), *o, path, &at).empty()) return false;
    releaseStick();
    if (engine::Node* player = find_.tagged("Player")) restartHeadway(player->transform().position());
    emit({{"step", "tap"}, {"button", path}});
    TapAsAFinger(r_.engine(), *o, path);
    return true;
  }

  // An open dialogue bar lies over the play screen and the mini-game panels: a person reads it to
  // the end and presses its OK before anything else. True while it is up.
  bool readDialogue() {
    if (!shown("Canvas/DialogueBar") || shown("Canvas/InstructionPanel")) return false;
    releaseStick();
    tap("Canvas/DialogueBar/OK");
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

  // As act(), with the walking done by sight alone.
  void actBySight() {
    if (tap("Canvas/InstructionPanel/Card/ins_ok")) return;
    if (tap("Canvas/DialogueBar/OK")) return;
    if (tap("Canvas/PlayButtons/doorbtn")) return;
    if (!shown("Canvas/Controls")) {
      releaseStick();
      return;
    }
    sight_.act();
  }

  // One decision per frame: answer what is on screen first, then walk.
  void act() {
    if (tap("Canvas/InstructionPanel/Card/ins_ok")) return;
    if (tap("Canvas/DialogueBar/OK")) return;
    if (tap("Canvas/PlayButtons/doorbtn")) return;
    engine::Node* player = find_.tagged("Player");
    game::Arrow* arrow = find_.first<game::Arrow>();
    engine::Node* target = arrow ? arrow->Target : nullptr;
    if (!player || !target) {
      releaseStick();
      return;
    }
    const glm::vec3 here = player->transform().position();
    const glm::vec3 goal = target->transform().position();
    if (target != lastTarget_) {
      lastTarget_ = target;
      restartHeadway(here);
      emit({{"step", "walk"}, {"target", target->path()}, {"at", Vec(goal)}});
    }
    // While the dialogue types, a person reads it rather than pressing a button left up from the last step.
    // Without the on-screen controls (a dialogue, a cut-scene, the level ending) there is no stick
    // to hold, and a person waits for the game rather than pressing what is left on screen.
    if (!shown("Canvas/Controls")) {
      releaseStick();
      restartHeadway(here);
      return;
    }
    if (buttonRest_ > 0) --buttonRest_;
    if (buttonRest_ == 0 && usable("Canvas/PlayButtons/babypickbtn") && !shown("Canvas/DialogueBar") &&
        Flat(here, goal) < kPressReach) {
      // Then watch what the press did before pressing again.
      buttonRest_ = kButtonRest;
      tap("Canvas/PlayButtons/babypickbtn");
      return;
    }
    steer(here, goal);
  }

  // Holds the stick towards the next corner of the walkable route, in the camera's frame, as a
  // thumb would: up on the stick is "into the screen".
  void steer(glm::vec3 here, glm::vec3 goal) {
    auto* stick = find_.first<platform::Joystick>();
    if (!stick) return;
    if (Flat(here, goal) < kArrived) {
      releaseStick();
      return;
    }
    const glm::vec3 aim = nextCorner(here, goal);
    glm::vec3 dir = aim - here;
    dir.y = 0;
    if (glm::length(dir) < 1e-4f) return;
    dir = glm::normalize(dir);
    if (stalled(here)) dir = glm::vec3(-dir.z, 0, dir.x) * (wriggle_ ? 1.f : -1.f);
    engine::Node* cam = find_.tagged("MainCamera");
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

  // Where the walkable way to `goal` turns next. A person settles on a way and keeps to it,
  // looking again now and then rather than at every frame: the way is looked for again when the
  // goal moves, when a corner is reached, and every few frames in between (so a corner cut short
  // never turns her back to it).
  glm::vec3 nextCorner(glm::vec3 here, glm::vec3 goal) {
    const bool stale = goal != wayTo_ || ++wayAge_ >= kReplanFrames;
    size_t next = nextOnWay_;
    while (!stale && next < way_.corners.size() && Flat(way_.corners[next], here) <= kCornerReached) ++next;
    if (stale || next != nextOnWay_) {
      way_ = engine::NavMesh::PlanRoute(here, goal);
      wayTo_ = goal;
      wayAge_ = 0;
      next = 0;
      while (next < way_.corners.size() && Flat(way_.corners[next], here) <= kCornerReached) ++next;
    }
    nextOnWay_ = next;
    if (way_.status == engine::NavRoute::Status::Invalid || next == way_.corners.size()) return goal;
    return way_.corners[next];
  }

  // Standing still to tap, read or watch is no snag: headway is measured again from here.
  void restartHeadway(glm::vec3 here) {
    progressAt_ = here;
    progressTime_ = engine::Time::time();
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
    if (options_.bySight) sight_.release();
    if (held_ == glm::vec2(0)) return;
    held_ = glm::vec2(0);
    if (auto* stick = find_.first<platform::Joystick>()) stick->SetAxes(0, 0);
  }

  ScriptRunner& r_;
  AutopilotOptions options_;
  PilotLookUps find_{r_.engine()};
  PanelAnswers answers_{r_, [this](json line) { emit(std::move(line)); }};
  SightedAnswers seenAnswers_{r_, [this](json line) { emit(std::move(line)); }};
  SightedPilot sight_{r_, [this](json line) { emit(std::move(line)); }, [this](const char* path) { return tap(path); }};
  std::string timeLeft_;
  engine::Node* lastTarget_ = nullptr;
  // The way being walked (see nextCorner).
  engine::NavRoute way_;
  glm::vec3 wayTo_{std::numeric_limits<float>::quiet_NaN()};
  int wayAge_ = 0;
  size_t nextOnWay_ = 0;
  glm::vec2 held_{0};
  int buttonRest_ = 0;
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
  static const char* kUsage = "autoplay N [--from-menu] [--by-sight] [until PATH]";
  runner.addVerb("autoplay", kUsage, [](ScriptRunner& r, const ScriptRunner::Args& a) {
    AutopilotOptions options;
    if (a.size() == 0) throw ScriptError{std::string("usage: ") + kUsage};
    for (size_t i = 1; i < a.size(); ++i) {
      if (a[i] == "--from-menu")
        options.fromMenu = true;
      else if (a[i] == "--by-sight")
        options.bySight = true;
      else if (a[i] == "until" && i + 1 < a.size())
        options.until = a[++i];
      else
        throw ScriptError{std::string("usage: ") + kUsage};
    }
    const long level = ScriptRunner::integer(a[0], "N");
    if (level < 1 || level > 10) throw ScriptError{"N must be a level from 1 to 10"};
    if (r.engine().buildIndexOf(kMainGame) < 0) throw ScriptError{"the build's scene list has no main game"};
    const AutopilotResult result = Autoplay(r, static_cast<int>(level), options);
    if (result.outcome != "complete")
      throw ScriptError{"autoplay of level " + std::to_string(level) + " ended \"" + result.outcome +
                        "\", not complete"};
  });
}

}  // namespace app
