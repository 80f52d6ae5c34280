#include "game/typingmanager.h"

#include <algorithm>
#include <cctype>

#include "audio/SoundManager.h"
#include "game/gamemanager.h"
#include "world/ThirdPersonController.h"
#include "world/ThirdPersonInput.h"
#include "world/choresteps.h"
#include "world/scene_actions.h"

namespace game {

KEL_DEFINE_TYPE(typingmanager)

void typingmanager::Reflect(engine::TypeBuilder<typingmanager>& r) {
  r.KEL_FIELD(messagetext)
      .KEL_FIELD(messagestring)
      .KEL_FIELD(textbar)
      .KEL_FIELD(value)
      .KEL_FIELD(stepmessages)
      .KEL_METHOD(messagecalling)
      .KEL_METHOD(textbarok);
  // Messages are shown by number (the levels use 0 to 19); the bar's OK button is its second child.
  r.KEL_NEEDS(messagetext, {.set = true})
      .KEL_NEEDS(messagestring, {.entries = 20})
      .KEL_NEEDS(textbar, {.set = true, .children = 2})
      .needs("stepmessages", [](const typingmanager& t) -> std::string {
        for (size_t step = 0; step < t.stepmessages.size(); ++step) {
          const int index = t.stepmessages[step];
          if (index < -1 || (index >= 0 && static_cast<size_t>(index) >= t.messagestring.size()))
            return "step " + std::to_string(step) + " shows message " + std::to_string(index) +
                   ", which the list has not";
        }
        return "";
      });
}

int typingmanager::MessageIndexOfStep(int step) const {
  return step >= 0 && static_cast<size_t>(step) < stepmessages.size() ? stepmessages[static_cast<size_t>(step)] : -1;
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
  if (const int first = GM ? GM->setup().firstStep : 0; first > 0) value = first;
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
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    messagetext->text += message.substr(i, len);
    i += len;
    co_await engine::WaitSeconds(0.1);
    SoundManager::instance->playsoundcall("typing");
    SoundManager::instance->output()->setVolume(0.5f);
  }
  okButton()->interactable = true;
}

void typingmanager::typeMessage(int messageIndex) {
  if (messageIndex < 0 || static_cast<size_t>(messageIndex) >= messagestring.size()) {
    engine::Log::Error("the dialogue has no message " + std::to_string(messageIndex) + " to type");
    return;
  }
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
  if (auto* rows = choresteps::Current()) rows->play(Cue::OnDialogueOk(value));
}

}  // namespace game
