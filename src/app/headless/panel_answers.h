#pragma once
// The autopilot's answers to the mini-game panels, read off the screen as a person would: the ATM
// (the code shown, typed on the keypad), the shop counter (the price of the line shown), the
// online store (the tiles whose pictures are on the shopping list) and the homework puzzle (each
// piece dragged onto the slot of its picture). One tap or one finger report per frame, at a
// person's pace.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless/drag_gesture.h"

namespace app {

class ScriptRunner;

class PanelAnswers {
 public:
  using Emit = std::function<void(nlohmann::json)>;
  PanelAnswers(ScriptRunner& runner, Emit emit) : r_(runner), emit_(std::move(emit)) {}

  // Works on the open panel at `path` for this frame; false when it holds nothing to answer.
  bool answer(const std::string& path);
  // Why the last answer found nothing a finger could do (what covers the panel); empty otherwise.
  const std::string& refusal() const { return refusal_; }

 private:
  bool tap(const std::string& path);
  bool typeOn(const std::string& keypad, const std::string& entryPath, const std::string& wanted);
  bool answerAtm();
  bool answerCounter();
  bool answerStore();
  bool answerPuzzle(const std::string& board);

  ScriptRunner& r_;
  Emit emit_;
  int wait_ = 0;  // frames until the next tap
  DragGesture drag_;
  std::string refusal_;
};

}  // namespace app
