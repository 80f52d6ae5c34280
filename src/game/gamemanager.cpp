/*
 * Runs one level from its set-up row to its end. OnBegin applies the row, loads the time limit and
 * fills the till's list; OnFrame then counts down while timeCheck is set. Panels, cut-scenes and
 * the till report to the level's steps by playing cues on choresteps. A level ends either in
 * competelevel, which saves the time left and fades to "complete", or in timerValue, which fades
 * to "failed". Pausing works through the global time scale, so the ways out of a pause set it back
 * to 1.
 */
#include "game/gamemanager.h"

#include <cmath>
#include <cstdio>

#include "ads/AdController.h"
#include "audio/MusicManager.h"
#include "engine/animation/animation.h"
#include "game/EntryShake.h"
#include "game/focus_pause.h"
#include "game/typingmanager.h"
#include "platform/fader/fader.h"
#include "platform/prefs/prefs.h"
#include "world/Arrow.h"
#include "world/ThirdPersonCamera.h"
#include "world/choresteps.h"
#include "world/playercontroller.h"
#include "world/scene_actions.h"

namespace game {

namespace {
const glm::vec4 kBlack{0, 0, 0, 1};
}

KEL_DEFINE_TYPE(gamemanager)

void LevelSetup::ReflectRecord(engine::RecordBuilder<LevelSetup>& r) {
  r.KEL_FIELD(shopping)
      .KEL_FIELD(hideActors)
      .KEL_FIELD(show)
      .KEL_FIELD(instruction)
      .KEL_FIELD(placements)
      .KEL_FIELD(clips)
      .KEL_FIELD(arrow)
      .KEL_FIELD(cartvalue)
      .KEL_FIELD(firstProduct)
      .KEL_FIELD(firstRunLimit)
      .KEL_FIELD(firstStep)
      .KEL_FIELD(keepStick)
      .KEL_FIELD(zones);
}

void Cutscene::ReflectRecord(engine::RecordBuilder<Cutscene>& r) { r.KEL_FIELD(clip).KEL_FIELD(seconds); }

void gamemanager::Reflect(engine::TypeBuilder<gamemanager>& r) {
  // Fields left out here, such as timer, productlv, levelvalues and the price table, are not
  // offered to scene data; they start from their initialisers and from OnBegin.
  r.KEL_FIELD(playObjects)
      .KEL_FIELD(animCam)
      .KEL_FIELD(TPS)
      .KEL_FIELD(pasuepanel)
      .KEL_FIELD(instructionpanel)
      .KEL_FIELD(ins_text)
      .KEL_FIELD(shoppingpanel)
      .KEL_FIELD(characters)
      .KEL_FIELD(requriedproduct)
      .KEL_FIELD(controls)
      .KEL_FIELD(coinstext)
      .KEL_FIELD(coins)
      .KEL_FIELD(target_points)
      .KEL_FIELD(puzzlegame)
      .KEL_FIELD(timer_txt)
      .KEL_FIELD(timeCheck)
      .KEL_FIELD(requriedproducts)
      .KEL_FIELD(puzzlevalue)
      .KEL_FIELD(atmpanel)
      .KEL_FIELD(productlines)
      .KEL_FIELD(productcalculatorpanel)
      .KEL_FIELD(productsText)
      .KEL_FIELD(productrates)
      .KEL_FIELD(atmtxt)
      .KEL_FIELD(atmcode)
      .KEL_FIELD(producttxt)
      .KEL_FIELD(environments)
      .KEL_FIELD(levelsetups)
      .KEL_FIELD(cutscenes)
      .KEL_METHOD(ins_ok)
      .KEL_METHOD(camanimationcalled)
      .KEL_METHOD(pausebtn)
      .KEL_METHOD(resumebtn)
      .KEL_METHOD(replaybtn)
      .KEL_METHOD(homebtn)
      .KEL_METHOD(completed)
      .KEL_METHOD(atmbuttoncode)
      .KEL_METHOD(clearbtn)
      .KEL_METHOD(atmcodeokbutton)
      .KEL_METHOD(productsameCheck);
  // The level table indexes these by actor, marker, level and step, and calls through each of them.
  r.KEL_NEEDS(playObjects, {.entries = 2, .set = true})
      .KEL_NEEDS(animCam, {.set = true})
      .KEL_NEEDS(TPS, {.entries = 3, .set = true})
      .KEL_NEEDS(pasuepanel, {.set = true})
      .KEL_NEEDS(instructionpanel, {.set = true})
      .KEL_NEEDS(ins_text, {.set = true})
      .KEL_NEEDS(shoppingpanel, {.set = true})
      .KEL_NEEDS(characters, {.entries = 9, .set = true})
      .KEL_NEEDS(requriedproduct, {.set = true})
      .KEL_NEEDS(controls, {.set = true})
      .KEL_NEEDS(coinstext, {.set = true})
      .KEL_NEEDS(target_points, {.set = true, .children = 18})
      .KEL_NEEDS(puzzlegame, {.entries = 2, .set = true})
      .KEL_NEEDS(timer_txt, {.set = true})
      .KEL_NEEDS(atmpanel, {.set = true})
      .KEL_NEEDS(productlines, {.set = true, .children = 4})
      .KEL_NEEDS(productcalculatorpanel, {.set = true})
      .KEL_NEEDS(productsText, {.entries = 4, .set = true})
      .KEL_NEEDS(productrates, {.entries = 4, .set = true})
      .KEL_NEEDS(atmtxt, {.set = true})
      .KEL_NEEDS(atmcode, {.set = true})
      .KEL_NEEDS(producttxt, {.set = true})
      .KEL_NEEDS(environments, {.entries = 2, .set = true})
      .KEL_NEEDS(levelsetups, {.entries = 10})
      .needs("levelsetups", [](const gamemanager& gm) -> std::string {
        // Stops at the first bad reference and describes it, as in "entry 2 show 0 names nothing".
        // Entries count from 0, so entry 2 is level 3. applySetup calls through the show list
        // without a null check, so a gap has to be caught here.
        for (size_t i = 0; i < gm.levelsetups.size(); ++i) {
          const LevelSetup& row = gm.levelsetups[i];
          const std::string where = "entry " + std::to_string(i) + " ";
          for (size_t k = 0; k < row.show.size(); ++k)
            if (!row.show[k]) return where + "show " + std::to_string(k) + " names nothing";
          for (size_t k = 0; k < row.placements.size(); ++k)
            if (!row.placements[k].object) return where + "placement " + std::to_string(k) + " names nothing";
          for (size_t k = 0; k < row.clips.size(); ++k)
            if (!row.clips[k].object || !row.clips[k].object->Get<engine::Animation>())
              return where + "clip " + std::to_string(k) + " names no object with clips";
        }
        return "";
      });
}

std::string gamemanager::FormatTime(float secondsLeft) {
  // Both parts are cut down, not rounded: 125.9 gives "02:05", and 0.5 already gives "00:00" while
  // the timer is still above zero. The early return also covers the small negative value the last
  // countdown frame can leave.
  if (secondsLeft <= 0) return "00:00";
  const int minutes = static_cast<int>(std::floor(secondsLeft / 60.0f));
  const int seconds = static_cast<int>(std::fmod(secondsLeft, 60.0f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

// --- scene start ----------------------------------------------------------------------------

float TimeLimitOf(int level, float firstRunLimit) {
  const std::string key = "time" + std::to_string(level);
  const float saved = platform::SavedKeys::GetFloat(key);
  // The test for a positive value rejects NaN but would let infinity through, and a countdown from
  // infinity never gets any lower.
  if (std::isfinite(saved) && saved > 0.0f) return saved;
  platform::SavedKeys::SetFloat(key, firstRunLimit);
  platform::SavedKeys::Save();
  engine::Log::Error("saved key \"" + key + "\" was missing or damaged; set back to its first-run limit of " +
                     std::to_string(static_cast<int>(firstRunLimit)) + " s");
  return firstRunLimit;
}

void gamemanager::OnBegin() {
  PauseOnFocusLoss();
  MusicManager::instance->output()->setVolume(0.2f);
  const LevelSetup& row = setup();
  // Has to come before the till loop below, because it sets productlv, the loop's starting
  // product.
  applySetup(row);
  SetText(atmcode, atmcodes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(atmcodes.size())))]);
  timer = TimeLimitOf(SelectedLevel(), row.firstRunLimit);
  SetText(coinstext, std::to_string(coins));
  // With firstProduct 1 the rows run from egg at 44 to juice at 54. Four rows and eight products
  // allow a start of 4 at most; from 5 the last row asks for product 8 and at() throws.
  // productrates is indexed alongside, so it must be at least as long as productsText.
  for (size_t i = 0; i < productsText.size(); ++i) {
    const size_t product = i + static_cast<size_t>(productlv);
    SetText(productsText[i], buyproductsName.at(product));
    SetText(productrates[i], buyproductsPrice.at(product));
  }
  productlines->child(static_cast<size_t>(levelvalues))->SetShown(true);
}

const LevelSetup& gamemanager::setup() const {
  // Static because a reference to it is returned and must outlive the call. Its defaults still
  // count: such a level gets a 180-second first-run limit and a till list starting at product 1.
  static const LevelSetup kNone;
  const int level = SelectedLevel();
  return level >= 1 && static_cast<size_t>(level) <= levelsetups.size() ? levelsetups[static_cast<size_t>(level) - 1]
                                                                        : kNone;
}

void gamemanager::applySetup(const LevelSetup& row) {
  if (row.shopping) shoppingSetup();
  // Hiding comes before showing, so a row can clear all the actors and then bring back the few it
  // names in show.
  if (row.hideActors) hideEveryActor();
  for (engine::Node* shown : row.show) shown->SetShown(true);
  if (!row.instruction.empty()) {
    instructionpanel->SetShown(true);
    SetText(ins_text, row.instruction);
  }
  for (const Placement& p : row.placements) Place(p);
  for (const ClipCue& c : row.clips) PlayClip(c.object, c.clip);
  if (row.arrow) PointArrowAt(row.arrow);
  if (auto* player = engine::FindComponent<playercontroller>()) player->cartvalue = row.cartvalue;
  // This is also the first price productsameCheck expects; each accepted payment moves it on by
  // one.
  productlv = row.firstProduct;
  if (row.zones) row.zones->SetShown(true);
}

void gamemanager::shoppingSetup() {
  environments[0]->SetShown(true);
  environments[1]->SetShown(false);
  TPS[1]->SetShown(false);
  TPS[2]->SetShown(true);
  TPS[0]->GetBelow<ThirdPersonCamera>(true)->SetMainTarget(TPS[2]);
}

void gamemanager::hideEveryActor() {
  for (engine::Node* c : characters) c->SetShown(false);
}

engine::Node* gamemanager::zonesAt(int n) const {
  engine::Node* zones = setup().zones;
  // Null means either that the level has no zone group or that the group has no child of that
  // name, such as "Marker7". The callers treat both as nothing to do.
  return zones ? zones->FindChild("Marker" + std::to_string(n)) : nullptr;
}

void gamemanager::showMarker(int n, bool shown) {
  marker(n)->SetShown(shown);
  if (engine::Node* zones = shown ? zonesAt(n) : nullptr) zones->SetShown(true);
}

void gamemanager::useUpZonesAt(int n) {
  if (engine::Node* zones = zonesAt(n)) zones->SetShown(false);
}

// --- countdown ------------------------------------------------------------------------------

void gamemanager::OnFrame() { timerValue(); }

void gamemanager::timerValue() {
  if (!timeCheck) return;
  if (timer > 0) {
    timer -= engine::Time::deltaTime();
    SetText(timer_txt, FormatTime(timer));
    return;
  }
  // Reached one frame after the time runs out: with 0.01 s left, a 0.016 s frame takes the timer
  // to -0.006 and returns above, and the next frame lands here. Clearing timeCheck makes later
  // frames leave at the top, so the fade is not requested again on each of them.
  SetText(timer_txt, "00:00");
  timeCheck = false;
  platform::Fader::FadeTo("failed", kBlack, 3);
}

// --- instruction panel, cut-scenes, pause ---------------------------------------------------

void gamemanager::ins_ok() {
  // Closed before the cue plays, so that a step run by the cue could open the panel again without
  // this line hiding it.
  instructionpanel->SetShown(false);
  if (auto* rows = choresteps::Current()) rows->play(Cue::On(StepCue::InstructionOk));
  PlaySound("click_2");
}

// Any other number plays nothing.
void gamemanager::camanimationcalled(int val) {
  if (val < 1 || static_cast<size_t>(val) > cutscenes.size()) return;
  const Cutscene& cut = cutscenes[static_cast<size_t>(val) - 1];
  animCam->SetShown(true);
  if (cut.clip.empty())
    PlayDefaultClip(animCam);
  else
    PlayClip(animCam, cut.clip);
  // The row's seconds decide when the camera closes, whatever the clip's own length, so a clip
  // that runs longer is cut short.
  Schedule(&gamemanager::animcallCamclosed, cut.seconds);
}

void gamemanager::animcallCamclosed() {
  // Counts the cut-scenes closed so far. The first hands play back and cues the steps; the second
  // completes the level instead, and competelevel then switches off the controls and clock turned
  // on here.
  ++a;
  animCam->SetShown(false);
  controls->SetShown(true);
  timeCheck = true;
  if (a == 2) {
    StartRoutine(competelevel());
    return;
  }
  if (auto* rows = choresteps::Current()) rows->play(Cue::On(StepCue::CutsceneClosed));
  engine::FindComponent<typingmanager>()->messagecalling();
}

void gamemanager::pausebtn() {
  // At scale 0 the frame's deltaTime is 0, so the countdown holds still while timeCheck keeps its
  // value for the resume.
  engine::Time::setTimeScale(0);
  pasuepanel->SetShown(true);
  PlaySound("click_2");
  AdController::Instance->ShowInterstitialForPause();
}

void gamemanager::pauseForFocusLoss() {
  // resumebtn sets the scale to 1 whatever stopped the game, so opening the card over another stop
  // would let the resume button undo that one too.
  if (pasuepanel->shownSelf() || engine::Time::timeScale() == 0) return;
  // The level runs while the countdown does or the controls are up; during the instruction panel,
  // a cut-scene or the completion wait there is nothing to miss.
  if (instructionpanel->shownSelf() || (!timeCheck && !controls->shownSelf())) return;
  engine::Time::setTimeScale(0);
  pasuepanel->SetShown(true);
}

void gamemanager::resumebtn() {
  engine::Time::setTimeScale(1);
  pasuepanel->SetShown(false);
  PlaySound("click_2");
}

void gamemanager::replaybtn() {
  engine::Time::setTimeScale(1);  // the fader advances with scaled time
  platform::Fader::FadeTo("loading", kBlack, 3);
  PlaySound("click_2");
}

void gamemanager::homebtn() {
  // Needed for the same reason as in replaybtn: a fade started from the pause panel would not
  // advance at scale 0.
  engine::Time::setTimeScale(1);
  platform::Fader::FadeTo("menu", kBlack, 3);
  PlaySound("click_2");
}

// --- completion -----------------------------------------------------------------------------

void gamemanager::completed() { StartRoutine(competelevel()); }

engine::Routine gamemanager::competelevel() {
  // Stores the seconds left, not the seconds used. No frame passes between here and the wait
  // below, so the clock cannot move before it is stopped.
  platform::SavedKeys::SetFloat("leveltime", timer);
  platform::SavedKeys::Save();
  if (!setup().keepStick) StopStick();
  controls->SetShown(false);
  // Must precede the wait: with 1.5 s left, a running clock would reach zero within the two
  // seconds and fade to "failed" as well.
  timeCheck = false;
  co_await engine::WaitSeconds(2);
  platform::Fader::FadeTo("complete", kBlack, 3);
}

// --- ATM pad and shop counter ---------------------------------------------------------------

void gamemanager::atmbuttoncode(int num) {
  // One handler serves both entries, so each press is added to both, and each check reads only its
  // own. There is no length limit here; an overlong entry simply fails to match.
  atmtxt->text += std::to_string(num);
  producttxt->text += std::to_string(num);
  PlaySound("click");
}

void gamemanager::clearbtn() {
  SetText(atmtxt, "");
  SetText(producttxt, "");
}

void gamemanager::atmcodeokbutton() {
  // The label OnBegin filled is itself the expected code. The two are compared as text, so a
  // leading zero counts: "0123" does not match "123".
  if (atmcode->text != atmtxt->text) {
    SetText(atmtxt, "");
    ShakeEntry(atmtxt);
    PlaySound("wrong");
    return;
  }
  engine::FindComponent<playercontroller>()->atmmachinework();
  engine::Log::Info("same");
  atmpanel->SetShown(false);
  SetText(atmtxt, "");
  SetText(producttxt, "");
  PlaySound("click");
}

void gamemanager::productsameCheck() {
  // Only the price of the current product is accepted, so the list is paid in order: from product
  // 1 that is "44", "32", "12", then "54".
  if (producttxt->text != buyproductsPrice.at(static_cast<size_t>(productlv))) {
    engine::Log::Info("not same");
    SetText(producttxt, "");
    ShakeEntry(producttxt);
    PlaySound("wrong");
    return;
  }
  // levelvalues counts the payments made and is also the index of the line on show. Payments at 0,
  // 1 and 2 swap line n for line n + 1; the fourth, at 3, has no next line to show.
  if (levelvalues <= 2) {
    productlines->child(static_cast<size_t>(levelvalues))->SetShown(false);
    productlines->child(static_cast<size_t>(levelvalues) + 1)->SetShown(true);
  }
  ++levelvalues;
  ++productlv;
  // The increment has already happened, so 4 means the fourth payment has just gone through, and
  // the "paid" cue plays on that one alone.
  if (levelvalues == 4) {
    productcalculatorpanel->SetShown(false);
    if (auto* rows = choresteps::Current()) rows->play(Cue::OnResult("paid"));
    engine::Log::Info("levelcomplete");
  }
  SetText(producttxt, "");
  PlaySound("click");
}

}  // namespace game
