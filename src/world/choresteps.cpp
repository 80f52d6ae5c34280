/*
 * Runs chore steps from data. An event in the game arrives as a Cue; play tests each row of steps
 * against it, then runs the rows that match, and these change the scene, the player controller,
 * the level manager and the dialogue. A row may press the action button, which calls play again
 * from inside run, or leave a result in later_, which playLater feeds back as a new cue once its
 * delay is over. The checks on rows come before this: RowProblem judges a row by itself, and
 * OnBegin compares marker numbers with the level manager's count.
 */
#include "world/choresteps.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "world/Arrow.h"
#include "world/DialogueBar.h"
#include "world/LevelManager.h"
#include "world/playercontroller.h"

namespace game {

KEL_DEFINE_TYPE(choresteps)

void StateCue::ReflectRecord(engine::RecordBuilder<StateCue>& r) {
  r.KEL_FIELD(object).KEL_FIELD(parameter).KEL_FIELD(value);
}

void TextCue::ReflectRecord(engine::RecordBuilder<TextCue>& r) { r.KEL_FIELD(label).KEL_FIELD(text); }

void ChoreStep::ReflectRecord(engine::RecordBuilder<ChoreStep>& r) {
  r.KEL_FIELD(on)
      .KEL_FIELD(level)
      .KEL_FIELD(notLevel)
      .KEL_FIELD(zone)
      .KEL_FIELD(tag)
      .KEL_FIELD(action)
      .KEL_FIELD(step)
      .KEL_FIELD(ifShown)
      .KEL_FIELD(ifHidden)
      .KEL_FIELD(offered)
      .KEL_FIELD(notOffered)
      .KEL_FIELD(ifForkid)
      .KEL_FIELD(keepOnLeave)
      .KEL_FIELD(log)
      .KEL_FIELD(offer)
      .KEL_FIELD(remember)
      .KEL_FIELD(press)
      .KEL_FIELD(hideButton)
      .KEL_FIELD(forget)
      .KEL_FIELD(stopStick)
      .KEL_FIELD(controls)
      .KEL_FIELD(countdown)
      .KEL_FIELD(hideActors)
      .KEL_FIELD(hideZone)
      .KEL_FIELD(hide)
      .KEL_FIELD(show)
      .KEL_FIELD(hideMarkers)
      .KEL_FIELD(useUp)
      .KEL_FIELD(showMarkers)
      .KEL_FIELD(states)
      .KEL_FIELD(clips)
      .KEL_FIELD(placements)
      .KEL_FIELD(texts)
      .KEL_FIELD(pose)
      .KEL_FIELD(does)
      .KEL_FIELD(setForkid)
      .KEL_FIELD(cutscene)
      .KEL_FIELD(arrow)
      .KEL_FIELD(dialogueStep)
      .KEL_FIELD(dialogue)
      .KEL_FIELD(message)
      .KEL_FIELD(sound)
      .KEL_FIELD(complete)
      .KEL_FIELD(later)
      .KEL_FIELD(after);
}

namespace {

// What is wrong with one row, or "" when nothing: a row that could never start, or that names
// nothing where it shows, hides, places or animates.
std::string RowProblem(const ChoreStep& s) {
  // Gives the index of the first null entry, counted from 0: a hide list whose second entry is
  // unset yields "hide 1 names nothing".
  auto nothing = [](const std::vector<engine::Node*>& list, const char* field) -> std::string {
    for (size_t k = 0; k < list.size(); ++k)
      if (!list[k]) return std::string(field) + " " + std::to_string(k) + " names nothing";
    return "";
  };
  switch (s.on) {
    case StepCue::Zone:
      // The two tests are equal when both strings are filled or both are empty, so only a row with
      // exactly one of zone and tag gets past.
      if (s.zone.empty() == s.tag.empty()) return "starts on a zone but names no zone and no tag, or both";
      break;
    case StepCue::Action:
    case StepCue::Result:
      if (s.action.empty()) return "starts on an action or a result but names none";
      break;
    case StepCue::DialogueOk:
      // Step 0 is the field's default and stands for "not given", so a row cannot start on an OK
      // that moved to step 0.
      if (s.step <= 0) return "starts on the dialogue's OK but gives no step";
      break;
    default: break;
  }
  // run hides cue.zone, which of the cue makers only OnZone fills in.
  if (s.hideZone && s.on != StepCue::Zone) return "hides its zone but does not start on one";
  // Both write the player's forbaby. With both set, the button would be labelled for the offer but
  // perform the remembered action, as run does remember second.
  if (!s.offer.empty() && !s.remember.empty()) return "both offers and remembers an action";
  if (!s.later.empty() && s.after < 0) return "plays \"" + s.later + "\" a negative time later";
  if (s.later.empty() && s.after != 0) return "waits but plays nothing later";
  // A misspelt name has to be caught here, because Perform does nothing and reports nothing for a
  // name it does not know.
  if (!s.does.empty() && !playercontroller::Performs(s.does))
    return "does \"" + s.does + "\", which the player controller cannot do";
  for (const auto& [list, field] : {std::pair{&s.ifShown, "ifShown"}, std::pair{&s.ifHidden, "ifHidden"},
                                    std::pair{&s.hide, "hide"}, std::pair{&s.show, "show"}})
    if (std::string why = nothing(*list, field); !why.empty()) return why;
  // Only the lower bound can be judged from the row alone; OnBegin tests the upper one against the
  // level manager.
  for (const std::vector<int>* markers : {&s.hideMarkers, &s.useUp, &s.showMarkers})
    for (int m : *markers)
      if (m < 0) return "names marker " + std::to_string(m);
  for (size_t k = 0; k < s.states.size(); ++k)
    if (!s.states[k].object || !s.states[k].object->Get<engine::Animator>() || s.states[k].parameter.empty())
      return "state " + std::to_string(k) + " names no object with a state controller, or no parameter";
  for (size_t k = 0; k < s.clips.size(); ++k)
    if (!s.clips[k].object || !s.clips[k].object->Get<engine::Animation>())
      return "clip " + std::to_string(k) + " names no object with clips";
  for (size_t k = 0; k < s.placements.size(); ++k)
    if (!s.placements[k].object) return "placement " + std::to_string(k) + " names nothing";
  for (size_t k = 0; k < s.texts.size(); ++k)
    if (!s.texts[k].label) return "text " + std::to_string(k) + " names no label";
  return "";
}

// A null node counts as not shown, so it fails an ifShown test and passes an ifHidden one.
bool Shown(const engine::Node* o) { return o && o->shownInTree(); }

}  // namespace

void choresteps::Reflect(engine::TypeBuilder<choresteps>& r) {
  r.KEL_FIELD(steps);
  // Reports the first bad row only, with its index in front, as in "entry 2 waits but plays
  // nothing later"; an empty string means that no row has a problem.
  r.needs("steps", [](const choresteps& c) -> std::string {
    for (size_t i = 0; i < c.steps.size(); ++i)
      if (std::string why = RowProblem(c.steps[i]); !why.empty()) return "entry " + std::to_string(i) + " " + why;
    return "";
  });
}

void choresteps::OnBegin() {
  const auto* gm = engine::FindComponent<LevelManager>();
  if (!gm) return;
  for (size_t i = 0; i < steps.size(); ++i)
    for (const std::vector<int>* markers : {&steps[i].hideMarkers, &steps[i].useUp, &steps[i].showMarkers})
      for (int m : *markers)
        if (m >= gm->markerCount())
          engine::Log::Error("choresteps.steps entry " + std::to_string(i) + " names marker " + std::to_string(m) +
                             ", but there are " + std::to_string(gm->markerCount()) + " markers");
}

choresteps* choresteps::Current() { return engine::FindComponent<choresteps>(); }

// A tag, when the row has one, decides alone and the zone's name is not looked at.
bool ZoneMatches(const ChoreStep& row, const engine::Node& zone) {
  return row.tag.empty() ? zone.name == row.zone : zone.HasTag(row.tag);
}

// Tests one row and changes nothing, so play can ask it of all rows before running one. The
// conditions are joined by "and", and a field left at its default sets no condition. Without a
// player the offered action counts as empty: a row with offered fails, one with notOffered passes,
// and one that asks for forkid either way fails.
bool choresteps::answers(const ChoreStep& row, const Cue& cue, int level, const playercontroller* player) const {
  if (row.on != cue.on) return false;
  if (row.level != 0 && row.level != level) return false;
  if (row.notLevel != 0 && row.notLevel == level) return false;
  // The instruction's OK and a cut-scene's close carry no further detail, so for them the kind of
  // cue and the level are enough.
  switch (cue.on) {
    case StepCue::Zone:
      if (!cue.zone || !ZoneMatches(row, *cue.zone)) return false;
      break;
    case StepCue::Action:
    case StepCue::Result:
      if (row.action != cue.name) return false;
      break;
    case StepCue::DialogueOk:
      if (row.step != cue.step) return false;
      break;
    default: break;
  }
  for (const engine::Node* o : row.ifShown)
    if (!Shown(o)) return false;
  for (const engine::Node* o : row.ifHidden)
    if (Shown(o)) return false;
  const std::string none;
  // This is forbaby, whether or not the button is visible: an action set through remember, or kept
  // after hideButton, counts as offered too.
  const std::string& offered = player ? player->action() : none;
  if (!row.offered.empty() && offered != row.offered) return false;
  if (!row.notOffered.empty() && offered == row.notOffered) return false;
  if (row.ifForkid != Either::Any && (!player || player->forkid != (row.ifForkid == Either::Yes))) return false;
  return true;
}

// Matching is finished before the first row runs. If row 1 hides a tray and row 2 lists that tray
// in ifShown, both still run; testing and running in one pass would drop row 2. The pointers in
// matching refer into steps, so nothing a row sets off may add or remove steps.
bool choresteps::play(const Cue& cue) {
  playercontroller* player = cue.player ? cue.player : engine::FindComponent<playercontroller>();
  const int level = SelectedLevel();
  std::vector<const ChoreStep*> matching;
  for (const ChoreStep& row : steps)
    if (answers(row, cue, level, player)) matching.push_back(&row);
  for (const ChoreStep* row : matching) run(*row, cue, player);
  return !matching.empty();
}

// Looks at level and zone only, not at ifShown, offered and the like, so a row that did not play
// on entry still counts. One matching row without keepOnLeave is enough, even if another matching
// row has it set.
bool choresteps::forgetsOnLeaving(const engine::Node& zone) const {
  const int level = SelectedLevel();
  return std::any_of(steps.begin(), steps.end(), [&](const ChoreStep& row) {
    return row.on == StepCue::Zone && !row.keepOnLeave && (row.level == 0 || row.level == level) &&
           (row.notLevel == 0 || row.notLevel != level) && ZoneMatches(row, zone);
  });
}

// Each action is listed once, in the order of its first row.
std::vector<std::string> choresteps::actions() const {
  std::vector<std::string> out;
  for (const ChoreStep& row : steps)
    if (row.on == StepCue::Action && std::find(out.begin(), out.end(), row.action) == out.end())
      out.push_back(row.action);
  return out;
}

// The order of the steps is part of what a row means, since later ones win: an object in both hide
// and show ends up shown, and so does a marker in both hideMarkers and showMarkers.
void choresteps::run(const ChoreStep& row, const Cue& cue, playercontroller* player) {
  auto* gm = engine::FindComponent<LevelManager>();
  auto* bar = engine::FindComponent<DialogueBar>();
  if (!row.log.empty()) engine::Log::Info(row.log);
  if (player) {
    if (!row.offer.empty()) player->offer(row.offer);
    if (!row.remember.empty()) player->forbaby = row.remember;
    // Comes after remember, so a row can set an action and perform it at once. The rows for that
    // action run to their end here, before the rest of this row goes on.
    if (row.press) player->pickupbuttonclicked();
    if (row.hideButton) player->hideButton();
    if (row.forget) player->forgetAction();
  }
  if (row.stopStick) StopStick();
  if (row.controls != Switch::Keep) gm->showControls(row.controls == Switch::On);
  if (row.countdown != Switch::Keep) gm->runCountdown(row.countdown == Switch::On);
  if (row.hideActors) gm->hideEveryActor();
  if (row.hideZone && cue.zone) cue.zone->SetShown(false);
  for (engine::Node* o : row.hide) o->SetShown(false);
  for (engine::Node* o : row.show) o->SetShown(true);
  // Without a level manager the count is 0, so the marker loops below skip a row's markers instead
  // of calling through null.
  const int markers = gm ? gm->markerCount() : 0;
  for (int m : row.hideMarkers)
    if (m < markers) gm->showMarker(m, false);
  for (int m : row.useUp)
    if (m < markers) gm->useUpZonesAt(m);
  for (int m : row.showMarkers)
    if (m < markers) gm->showMarker(m, true);
  for (const StateCue& s : row.states) SetAnimatorInt(s.object, s.parameter, s.value);
  for (const ClipCue& c : row.clips) PlayClip(c.object, c.clip);
  for (const Placement& p : row.placements) Place(p);
  for (const TextCue& t : row.texts) SetText(t.label, t.text);
  if (player) {
    if (row.pose != Carry::Keep) player->pose(row.pose == Carry::Carrying);
    if (!row.does.empty()) player->Perform(row.does);
    if (row.setForkid) player->forkid = true;
  }
  if (row.cutscene != 0) gm->camanimationcalled(row.cutscene);
  if (row.arrow) PointArrowAt(row.arrow);
  // The counter is set before the dialogue is asked for its next message; 0 leaves it as it is.
  if (row.dialogueStep != 0) bar->setStep(row.dialogueStep);
  if (row.dialogue) bar->messagecalling();
  // Message 0 is a valid index, which is why "none" is -1 here and not 0.
  if (row.message >= 0) bar->typeMessage(row.message);
  if (!row.sound.empty()) PlaySound(row.sound);
  // The routine is the level manager's in both cases; only the component that runs it differs.
  // With Completion::Player and no player, nothing starts.
  if (row.complete == Completion::Level) gm->StartRoutine(gm->competelevel());
  if (row.complete == Completion::Player && player) player->StartRoutine(gm->competelevel());
  if (!row.later.empty()) {
    // Each entry is paired with one scheduled call. A row run at time 10 with after = 2 is due at
    // 12, and the player is kept so that the result acts on the same controller.
    later_.push_back({engine::Time::time() + row.after, row.later, player});
    Schedule(&choresteps::playLater, row.after);
  }
}

// Scheduled calls come due in order, so each call plays the earliest result still waiting.
void choresteps::playLater() {
  // Entries are stored in the order they were added, not by due time: one added at 0 with delay 5
  // and one added at 1 with delay 2 are due at 5 and 3, so the second plays first. For equal times
  // min_element picks the one added first.
  if (later_.empty()) return;
  auto next =
      std::min_element(later_.begin(), later_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  // Copied and erased before playing, because the rows played may add to later_ and invalidate the
  // iterator. The copy also keeps alive the string that the cue's name only views.
  const Pending due = *next;
  later_.erase(next);
  play(Cue::OnResult(due.result, due.player));
}

}  // namespace game
