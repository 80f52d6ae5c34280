/*
 * Finds the word a button shows for an action and writes it on the button's label. A check
 * registered with the type compares the table with the actions of the chore rows; at run time a
 * missing table or word falls back to the action's name in capitals, so a lookup does not fail.
 */
#include "world/ActionWords.h"

#include <algorithm>
#include <cctype>

#include "world/choresteps.h"

namespace game {
namespace {

// Works byte by byte; the cast to unsigned char is needed because toupper() is undefined for
// negative values other than EOF.
std::string InCapitals(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

}  // namespace

KEL_DEFINE_TYPE(ActionWords)

void ActionWord::ReflectRecord(engine::RecordBuilder<ActionWord>& r) { r.KEL_FIELD(action).KEL_FIELD(word); }

void ActionWords::Reflect(engine::TypeBuilder<ActionWords>& r) {
  r.KEL_FIELD(words).KEL_FIELD(rows);
  // Every action the button can offer has one word, and the table names nothing else: a word
  // left out would put a bare action name on the button, a misspelt name would never show.
  r.needs("words", [](const ActionWords& t) -> std::string {
    // Without rows the list is empty, so both comparisons with it drop out, while second words and
    // empty words are still caught.
    const std::vector<std::string> names = t.rows ? t.rows->actions() : std::vector<std::string>{};
    const bool known = t.rows != nullptr;
    // Views into the table's own strings, valid because the check does not change the table.
    std::vector<std::string_view> seen;
    for (size_t i = 0; i < t.words.size(); ++i) {
      const ActionWord& w = t.words[i];
      const std::string entry = "entry " + std::to_string(i) + " ";
      if (known && std::find(names.begin(), names.end(), w.action) == names.end())
        return entry + "names no action of the player: \"" + w.action + "\"";
      if (std::find(seen.begin(), seen.end(), w.action) != seen.end())
        return entry + "gives \"" + w.action + "\" a second word";
      if (w.word.empty()) return entry + "gives \"" + w.action + "\" no word";
      seen.push_back(w.action);
    }
    for (const std::string& name : names)
      if (std::find(seen.begin(), seen.end(), name) == seen.end()) return "no word for the action \"" + name + "\"";
    // An empty text means the table passed; otherwise the first problem found is returned.
    return "";
  });
}

std::string ActionWords::wordFor(std::string_view action) const {
  for (const ActionWord& w : words)
    if (w.action == action) return w.word;
  return InCapitals(action);
}

void ActionWords::Label(engine::Node& button, std::string_view action) {
  auto* label = button.GetBelow<engine::Text>(true);
  if (!label) return;
  const auto* table = button.Get<ActionWords>();
  label->text = table ? table->wordFor(action) : InCapitals(action);
}

}  // namespace game
