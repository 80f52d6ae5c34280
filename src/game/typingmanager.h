#pragma once
// The dialogue bar: types one message letter by letter and waits for its OK. A single step
// counter, `value`, decides which message comes next; a few steps run scripted scenes.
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

  void OnBegin() override;
  void messagecalling() override;
  void textbarok();

  // The message index shown at a step, or -1 for a step with none.
  static int MessageIndexOfStep(int step);
  static constexpr int kOnlineStoreStep = 20;
  // The first step of a level, or 0 when the level keeps the counter's initial value.
  static int FirstStepOfLevel(int level);

 private:
  void mainfunction();
  engine::Routine Typing();
  engine::Button* okButton() const;
  void typeScripted(int messageIndex);
  void showSpeaker(const std::string& message);

  std::string narratorPortrait_;  // the portrait the scene gives the bar: whoever tells the chores
};

}  // namespace game
