#include "game/typingmanager.h"

#include <algorithm>
#include <cctype>

#include "audio/SoundManager.h"
#include "game/gamemanager.h"
#include "world/Arrow.h"
#include "world/scene_actions.h"
#include "world/ThirdPersonController.h"
#include "world/ThirdPersonInput.h"

namespace game {

KEL_DEFINE_TYPE(typingmanager)

void typingmanager::Reflect(engine::TypeBuilder<typingmanager>& r) {
  r.KEL_FIELD(messagetext)
      .KEL_FIELD(messagestring)
      .KEL_FIELD(textbar)
      .KEL_FIELD(value)
      .KEL_METHOD(messagecalling)
      .KEL_METHOD(textbarok);
  // Messages are shown by number (the levels use 0 to 19); the bar's OK button is its second child.
  r.KEL_NEEDS(messagetext, {.set = true})
      .KEL_NEEDS(messagestring, {.entries = 20})
      .KEL_NEEDS(textbar, {.set = true, .children = 2});
}

// Step 20 is the online store's opening: level 8 once shared step 15 with level 4's hint after
// the baby is put to bed, so one message had to be about both the diaper and the store.
int typingmanager::MessageIndexOfStep(int step) {
  //                          step: 0   1  2  3  4  5  6  7  8  9 10  11  12  13  14  15  16  17  18  19  20
  static const int kIndex[] = {-1, 0, 1, 2, 3, 4, 3, 6, 7, 8, 9, 10, 11, -1, 13, 5, 16, 17, 18, 19, 20};
  return step >= 1 && step <= 20 ? kIndex[step] : -1;
}

int typingmanager::FirstStepOfLevel(int level) {
  static const int kFirst[] = {0, 1, 5, 2, 6, 7, 10, 11, kOnlineStoreStep, 14};
  return level >= 1 && level <= 9 ? kFirst[level] : 0;
}

void typingmanager::OnBegin() {
  GM = engine::FindComponent<gamemanager>();
  if (engine::Node* portrait = textbar->FindChild("Portrait"))
    if (auto* picture = portrait->Get<engine::Image>()) narratorPortrait_ = picture->sprite;
  mainfunction();
}

// A message that starts with a name and a colon ("Harry: Mum, ...") is that person's line: the
// bar shows their face (the picture named after them); any other message is the narrator's.
void typingmanager::showSpeaker(const std::string& message) {
  engine::Node* portrait = textbar->FindChild("Portrait");
  auto* picture = portrait ? portrait->Get<engine::Image>() : nullptr;
  if (!picture) return;
  std::string speaker;
  const size_t colon = message.find(':');
  if (colon != std::string::npos && colon > 0 && colon <= 16) {
    speaker = message.substr(0, colon);
    for (char& c : speaker) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!std::all_of(speaker.begin(), speaker.end(), [](char c) { return c >= 'a' && c <= 'z'; })) speaker.clear();
  }
  picture->sprite = speaker.empty() ? narratorPortrait_ : speaker;
}

void typingmanager::mainfunction() {
  if (const int first = FirstStepOfLevel(SelectedLevel()); first > 0) value = first;
}

engine::Button* typingmanager::okButton() const { return textbar->child(1)->Get<engine::Button>(); }

void typingmanager::messagecalling() {
  GM->controls->SetShown(false);
  GM->timeCheck = false;
  if (auto* input = engine::FindComponent<ThirdPersonInput>()) {
    input->X = 0;
    input->Y = 0;
  }
  if (auto* controller = engine::FindComponent<ThirdPersonController>()) {
    controller->input.x = 0;
    controller->input.y = 0;
  }
  textbar->SetShown(true);
  okButton()->interactable = false;
  engine::Log::Info(std::to_string(value));
  const int index = MessageIndexOfStep(value);
  if (index < 0) {
    // No message for this step: rather than leave the player behind a bar with a dead OK,
    // offer the OK at once so the game can go on.
    okButton()->interactable = true;
    return;
  }
  TutorialString = messagestring.at(static_cast<size_t>(index));
  StartRoutine(Typing());
}

namespace {

// The typing sound plays at half volume while a message types. However the typing stops — done,
// or cut short because the level ended and the scene went away — full volume comes back, or every
// later sound of the run would stay quiet.
struct FullVolumeAfterTyping {
  ~FullVolumeAfterTyping() {
    if (SoundManager::instance)
      if (engine::SoundSource* out = SoundManager::instance->output()) out->setVolume(1.0f);
  }
};

}  // namespace

engine::Routine typingmanager::Typing() {
  const FullVolumeAfterTyping restore;
  const std::string message = TutorialString;
  showSpeaker(message);
  // Letters, not bytes: a multi-byte character is typed as one.
  for (size_t i = 0; i < message.size();) {
    size_t len = 1;
    const unsigned char lead = static_cast<unsigned char>(message[i]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    messagetext->text += message.substr(i, len);
    i += len;
    co_await engine::WaitSeconds(0.1);
    SoundManager::instance->playsoundcall("typing");
    SoundManager::instance->output()->setVolume(0.5f);
  }
  okButton()->interactable = true;
}

void typingmanager::typeScripted(int messageIndex) {
  textbar->SetShown(true);
  TutorialString = messagestring.at(static_cast<size_t>(messageIndex));
  StartRoutine(Typing());
}

void typingmanager::textbarok() {
  okButton()->interactable = false;
  ++value;
  engine::Log::Info(std::to_string(value));
  SetText(messagetext, "");
  GM->controls->SetShown(true);
  GM->timeCheck = true;
  textbar->SetShown(false);
  if (value == 9) {
    GM->controls->SetShown(false);
    GM->timeCheck = false;
    GM->marker(4)->SetShown(false);
    GM->useUpZonesAt(4);  // he is awake: his bed has nothing more to say
    GM->showMarker(3, true);
    engine::Node* child = GM->actor(1);
    PlayClip(child, "Waking");
    child->transform().setPosition({-22.247f, 4.611f, 72.889f});
    child->child(0)->SetShown(false);
    PlaySound("yawn");
    GM->camanimationcalled(2);
    PointArrowAt(GM->marker(3));
  } else if (value == 12) {
    GM->controls->SetShown(false);
    GM->timeCheck = false;
    SetAnimatorInt(GM->actor(4), "state", 1);
    PlayClip(GM->actor(3), "Talking");
    typeScripted(11);
  } else if (value == 13) {
    GM->hideEveryActor();
    GM->actor(3)->SetShown(true);
    PlayClip(GM->actor(3), "Idle");
    GM->animCam->SetShown(false);
    typeScripted(12);
  } else if (value == 10) {
    GM->showMarker(3, true);
    GM->actor(5)->SetShown(true);
  }
}

}  // namespace game
