#pragma once
// The sighted pilot's answers to the mini-game panels. The ATM, the counter and the store are
// answered from their labels and pictures (PanelAnswers reads only those); the homework puzzle
// is solved by looking: each loose piece goes to the slot whose faint picture looks most like it,
// and a piece that springs back is tried on the next-best slot.
#include <set>
#include <string>
#include <utility>

#include "app/headless/panel_answers.h"

namespace app {

class SightedAnswers {
 public:
  SightedAnswers(ScriptRunner& runner, const PanelAnswers::Emit& emit)
      : r_(runner), emit_(emit), labels_(runner, emit) {}

  bool answer(const std::string& path);
  const std::string& refusal() const { return refusal_; }

 private:
  bool answerPuzzle(const std::string& board);

  ScriptRunner& r_;
  PanelAnswers::Emit emit_;
  PanelAnswers labels_;
  DragGesture drag_;
  int wait_ = 0;
  std::string refusal_;
  // Piece and slot tried together that did not fit (the piece came back).
  std::set<std::pair<const void*, const void*>> tried_;
  std::pair<const void*, const void*> moving_{nullptr, nullptr};
};

}  // namespace app
