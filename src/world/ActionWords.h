#pragma once
// What the action button says: a player's word for each action ("TAKE CART", "PUT AWAY"), from a
// table the scene gives the button. The action names themselves are the controller's business
// and never show.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace game {

class choresteps;

struct ActionWord {
  std::string action;  // one of the player controller's action names
  std::string word;    // what the button shows while that action is offered
  static void ReflectRecord(engine::RecordBuilder<ActionWord>& r);
};

class ActionWords : public engine::Component {
  KEL_COMPONENT(ActionWords, engine::Component)
 public:
  std::vector<ActionWord> words;
  // The chore rows whose actions the table words: every one it must have a word for, and
  // nothing else. None: the words are checked alone (a scene made for a test).
  choresteps* rows = nullptr;

  // The table's word for `action`; the name itself in capitals when the table has none (a
  // button without a table, in a scene made for a test).
  std::string wordFor(std::string_view action) const;

  // Writes the word for `action` on the label of `button` (its first text below it), from the
  // table on the button when it has one.
  static void Label(engine::Node& button, std::string_view action);
};

}  // namespace game
