#pragma once
// The step runner: every level's chore chain as rows of the scene. A row says what starts it (a
// zone walked into, the action button pressed, a mechanism's result, the instruction's OK, the
// dialogue's OK at a step, a cut-scene's close), when it applies (the level, what is shown or
// hidden, what the button offers) and what it does (show and hide, markers, the arrow, poses,
// clips and places, the dialogue, a cut-scene, a sound, the countdown, the completion, a result
// for later). The C++ keeps the mechanisms; which level does what is in the rows.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "world/scene_actions.h"

namespace game {

class playercontroller;
class LevelManager;
class DialogueBar;

// What starts a row.
enum class StepCue { Zone, Action, Result, InstructionOk, DialogueOk, CutsceneClosed };
// Keep: leave it as it is.
enum class Switch { Keep, Off, On };
enum class Either { Any, Yes, No };
enum class Carry { Keep, Carrying, Free };
// Who owns the completion routine: the player controller (it stops if her character goes) or
// the level manager.
enum class Completion { None, Player, Level };

// An integer parameter of an object's animation-state controller.
struct StateCue {
  engine::Node* object = nullptr;
  std::string parameter;
  int value = 0;
  static void ReflectRecord(engine::RecordBuilder<StateCue>& r);
};

struct TextCue {
  engine::Text* label = nullptr;
  std::string text;
  static void ReflectRecord(engine::RecordBuilder<TextCue>& r);
};

struct ChoreStep {
  // --- when ---
  StepCue on = StepCue::Zone;
  int level = 0;                        // 0: every level
  int notLevel = 0;                     // a level the row does not play in (0: none)
  std::string zone;                     // Zone: the zone's name, or
  std::string tag;                      //       its tag
  std::string action;                   // Action: the action pressed; Result: the result's name
  int step = 0;                         // DialogueOk: the step its OK moved to
  std::vector<engine::Node*> ifShown;   // each shown in the scene
  std::vector<engine::Node*> ifHidden;  // each not shown in the scene
  std::string offered;                  // the button offers this action
  std::string notOffered;               // the button does not offer this action
  Either ifForkid = Either::Any;        // the next kitchen cut-scene hands over the bottle
  bool keepOnLeave = false;             // Zone: leaving the zone keeps the button's action

  // --- what it does, in this order ---
  std::string log;
  std::string offer;     // the action button shows, offering this action
  std::string remember;  // the action is remembered without showing the button
  bool press = false;    // the remembered action is performed
  bool hideButton = false;
  bool forget = false;  // the button goes and the action with it
  bool stopStick = false;
  Switch controls = Switch::Keep;
  Switch countdown = Switch::Keep;
  bool hideActors = false;
  bool hideZone = false;  // Zone: the zone hides itself
  std::vector<engine::Node*> hide;
  std::vector<engine::Node*> show;
  std::vector<int> hideMarkers;
  std::vector<int> useUp;  // the zones at these markers go
  std::vector<int> showMarkers;
  std::vector<StateCue> states;
  std::vector<ClipCue> clips;
  std::vector<Placement> placements;
  std::vector<TextCue> texts;
  Carry pose = Carry::Keep;
  std::string does;  // a mechanism of the player controller (see playercontroller::Perform)
  bool setForkid = false;
  int cutscene = 0;  // the level manager's cut-scene N
  engine::Node* arrow = nullptr;
  int dialogueStep = 0;   // the dialogue's step counter is set to this
  bool dialogue = false;  // the dialogue shows its next message
  int message = -1;       // the dialogue types this message at once
  std::string sound;
  Completion complete = Completion::None;
  std::string later;  // the result played `after` seconds later
  float after = 0;

  static void ReflectRecord(engine::RecordBuilder<ChoreStep>& r);
};

// What happened, for the rows to answer.
struct Cue {
  StepCue on = StepCue::Zone;
  std::string_view name;               // the action or result
  int step = 0;                        // the dialogue step
  engine::Node* zone = nullptr;        // the zone walked into or out of
  playercontroller* player = nullptr;  // whose zone, button or result; else the active one

  static Cue On(StepCue on) { return Cue{on, {}, 0, nullptr, nullptr}; }
  static Cue OnZone(engine::Node& zone, playercontroller* player) { return Cue{StepCue::Zone, {}, 0, &zone, player}; }
  static Cue OnAction(std::string_view action, playercontroller* player) {
    return Cue{StepCue::Action, action, 0, nullptr, player};
  }
  static Cue OnResult(std::string_view result, playercontroller* player = nullptr) {
    return Cue{StepCue::Result, result, 0, nullptr, player};
  }
  static Cue OnDialogueOk(int step) { return Cue{StepCue::DialogueOk, {}, step, nullptr, nullptr}; }
};

class choresteps : public engine::Component {
  KEL_COMPONENT(choresteps, engine::Component)
 public:
  std::vector<ChoreStep> steps;

  // Rows that name a marker the level manager has not are told once, as errors, and their
  // markers are left alone when they play.
  void OnBegin() override;

  // Plays every row that answers the cue, in order, each tested against the scene as it was
  // when the cue came. True when one did.
  bool play(const Cue& cue);
  // Leaving the zone forgets the button's action.
  bool forgetsOnLeaving(const engine::Node& zone) const;
  // Every action a row of this runner performs.
  std::vector<std::string> actions() const;

  // The scene's runner (found by type), or nullptr.
  static choresteps* Current();

 private:
  bool answers(const ChoreStep& row, const Cue& cue, int level, const playercontroller* player) const;
  void run(const ChoreStep& row, const Cue& cue, playercontroller* player);
  void playLater();

  struct Pending {
    double due;
    std::string result;
    playercontroller* player;
  };
  std::vector<Pending> later_;
};

// The cue's zone matches the row's zone name or tag.
bool ZoneMatches(const ChoreStep& row, const engine::Node& zone);

}  // namespace game

KEL_ENUM_NAMES(game::StepCue, {"zone", game::StepCue::Zone}, {"action", game::StepCue::Action},
               {"result", game::StepCue::Result}, {"instruction ok", game::StepCue::InstructionOk},
               {"dialogue ok", game::StepCue::DialogueOk}, {"cut-scene closed", game::StepCue::CutsceneClosed})
KEL_ENUM_NAMES(game::Switch, {"keep", game::Switch::Keep}, {"off", game::Switch::Off}, {"on", game::Switch::On})
KEL_ENUM_NAMES(game::Either, {"any", game::Either::Any}, {"yes", game::Either::Yes}, {"no", game::Either::No})
KEL_ENUM_NAMES(game::Carry, {"keep", game::Carry::Keep}, {"carrying", game::Carry::Carrying}, {"free", game::Carry::Free})
KEL_ENUM_NAMES(game::Completion, {"none", game::Completion::None}, {"player", game::Completion::Player},
               {"level", game::Completion::Level})
