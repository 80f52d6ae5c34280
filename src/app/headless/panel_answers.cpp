/*
 * Solves the open mini-game panel step by step, with at most one tap or drag report per call of
 * `answer`. Every call looks at the scene afresh, so the next step follows from what is shown now;
 * only the pause after a tap or drag, the drag under way and the last refusal are remembered. True
 * means the panel is in hand, even when the call merely waited; false means there was nothing it
 * could do, and `refusal_` says why if something was in the finger's way.
 */
#include "app/headless/panel_answers.h"

#include "app/headless/finger.h"
#include "app/headless/script_runner.h"
#include "engine/input/input.h"

namespace app {

namespace {

constexpr int kTapGap = 6;  // a tenth of a second between taps
constexpr const char* kInstructionOk = "Canvas/InstructionPanel/Card/ins_ok";

// A missing object and a hidden one both come back as null, so callers need one test for either.
engine::Node* Shown(engine::Engine& e, const std::string& path) {
  engine::Node* o = e.FindPath(path);
  return o && o->shownInTree() ? o : nullptr;
}

std::string TextOf(const engine::Node* o) {
  const auto* t = o ? o->Get<engine::Text>() : nullptr;
  return t ? t->text : "";
}

std::string PictureOf(const engine::Node& o) {
  const auto* image = o.Get<engine::Image>();
  return image ? image->sprite : "";
}

}  // namespace

bool PanelAnswers::tap(const std::string& path) {
  engine::Node* o = Shown(r_.engine(), path);
  auto* b = o ? o->Get<engine::Button>() : nullptr;
  if (!b || !b->interactable) return false;
  glm::vec2 at{0};
  // Asked before the step is emitted, so a press known to miss leaves a reason in `refusal_` and
  // no `tap` line in the output.
  if (std::string why = WhyAFingerCannotPress(r_.engine(), *o, path, &at); !why.empty()) {
    refusal_ = why;
    return false;
  }
  emit_({{"step", "tap"}, {"button", path}});
  TapAsAFinger(r_.engine(), *o, path);
  wait_ = kTapGap;
  return true;
}

bool PanelAnswers::answer(const std::string& path) {
  refusal_.clear();
  // After a tap sets the wait to 6, the next six calls only count down and the seventh acts.
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  // The instruction panel lies over the board: read it and close it first.
  if (tap(kInstructionOk)) return true;
  if (path == "Canvas/ATMPanel") return answerAtm();
  if (path == "Canvas/CalculatorPanel") return answerCounter();
  if (path == "Canvas/ShoppingPanel") return answerStore();
  if (path.rfind("HomeworkBoard", 0) == 0) return answerPuzzle(path);
  return false;
}

// Types `wanted` into the entry shown at `entryPath`, clearing a wrong start, then presses OK.
bool PanelAnswers::typeOn(const std::string& keypad, const std::string& entryPath, const std::string& wanted) {
  if (wanted.empty()) return false;
  const std::string entry = TextOf(Shown(r_.engine(), entryPath));
  // With "4071" wanted, an entry of "40" is a right start and the next press is Key7; "42" or
  // "40711" is not, so Clear is pressed; "4071" itself gets OK. An empty entry counts as a right
  // start and leads to the first key.
  if (entry == wanted) return tap(keypad + "/OK");
  if (wanted.rfind(entry, 0) != 0) return tap(keypad + "/Clear");
  return tap(keypad + "/Key" + wanted.substr(entry.size(), 1));
}

bool PanelAnswers::answerAtm() {
  const std::string machine = "Canvas/ATMPanel/Machine";
  return typeOn(machine + "/AtmKeypad", machine + "/Entry", TextOf(Shown(r_.engine(), machine + "/Code")));
}

bool PanelAnswers::answerCounter() {
  const std::string till = "Canvas/CalculatorPanel/Till";
  engine::Node* lines = Shown(r_.engine(), till + "/ProductLines");
  if (!lines) return false;
  // Only the first line shown is priced; hidden lines are passed over.
  for (engine::Node* line : lines->children())
    if (line->shownInTree()) return typeOn(till + "/TillKeypad", till + "/Entry", TextOf(line->FindChild("Price")));
  return false;
}

bool PanelAnswers::answerStore() {
  engine::Node* list = Shown(r_.engine(), "Canvas/ShoppingPanel/ShoppingList");
  engine::Node* tiles = Shown(r_.engine(), "Canvas/ShoppingPanel/Tiles");
  if (!list || !tiles) return false;
  for (engine::Node* item : list->children()) {
    // A list item's first child is its tick: once that shows, the item is done and the next one is
    // looked at.
    if (item->childCount() > 0 && item->child(0)->shownInTree()) continue;  // ticked already
    for (engine::Node* tile : tiles->children())
      if (PictureOf(*tile) == PictureOf(*item) && tap(tile->path())) return true;
    return false;  // a listed product no tile sells
  }
  // Everything ticked: the level is ending.
  return true;
}

bool PanelAnswers::answerPuzzle(const std::string& board) {
  auto& input = r_.engine().system<engine::InputSystem>();
  // A drag under way is carried on before any new piece is chosen, one report per call; the pause
  // starts with its last report.
  if (!drag_.done()) {
    drag_.queueNext(input);
    if (drag_.done()) wait_ = kTapGap;
    return true;
  }
  engine::Node* pieces = Shown(r_.engine(), board + "/Pieces");
  engine::Node* slots = r_.engine().FindPath(board + "/Slots");
  if (!pieces || !slots) return false;
  for (engine::Node* piece : pieces->children()) {
    // A hidden piece counts as placed.
    if (!piece->shownInTree()) continue;
    // Piece and slot are paired by object name, not by comparing their pictures.
    engine::Node* slot = slots->FindChild(piece->name);
    const auto from = ScreenPointOf(*piece);
    const auto to = slot ? ScreenPointOf(*slot) : std::nullopt;
    if (!from || !to) return false;
    // A finger on a piece that something covers would press the cover: say so rather than drag forever.
    if (std::string why = WhyAPressMisses(r_.engine(), *piece, *from, piece->path()); !why.empty()) {
      refusal_ = why;
      return false;
    }
    emit_({{"step", "drag"}, {"piece", piece->path()}, {"to", slot->path()}});
    drag_ = DragGesture(*from, *to);
    drag_.queueNext(input);
    return true;
  }
  // Every piece placed: the congratulation stays up until the level ends.
  return true;
}

}  // namespace app
