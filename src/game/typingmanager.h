#pragma once
// The dialogue bar: types one message letter by letter and waits for its OK. A single step
// counter, `value`, decides which message comes next (the scene's step table); the chore rows
// answer an OK at a step with scripted scenes.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "world/DialogueBar.h"

namespace game {

class gamemanager;

class typingmanager : public DialogueBar {
  KEL_COMPONENT(typingmanager, DialogueBar)
 public:
  gamemanager* GM = nullptr;
  engine::Text* messagetext = nullptr;
  std::vector<std::string> messagestring;
  engine::Node* textbar = nullptr;
  std::string TutorialString;
  int value = 1;
  // The message each step shows, by step (-1: none).
  std::vector<int> stepmessages;

  void OnBegin() override;
  void messagecalling() override;
  void textbarok();
  void typeMessage(int index) override;
  void setStep(int step) override { value = step; }

  // The message index shown at a step, or -1 for a step with none.
  int MessageIndexOfStep(int step) const;

 private:
  void mainfunction();
  engine::Routine Typing();
  engine::Button* okButton() const;
  void showSpeaker(const std::string& message);

  std::string narratorPortrait_;  // the portrait the scene gives the bar: whoever tells the chores
};

}  // namespace game
