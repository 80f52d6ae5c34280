#include "app/headless/sighted_answers.h"

#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "app/headless/finger.h"
#include "app/headless/script_runner.h"
#include "engine/input/input.h"
#include "engine/render/render.h"

namespace app {

namespace {

constexpr int kSettle = 8;  // frames to watch a dropped piece before judging where it went

engine::Node* Shown(engine::Engine& e, const std::string& path) {
  engine::Node* o = e.FindPath(path);
  return o && o->shownInTree() ? o : nullptr;
}

// A picture as the eye takes it in: its coloured strips, each where it lies on the card.
struct Strip {
  glm::vec2 at, size;
  glm::vec3 colour;
};

std::vector<Strip> StripsOf(const engine::Node* picture) {
  std::vector<Strip> strips;
  if (!picture) return strips;
  for (const engine::Node* cell : picture->children()) {
    const auto* mesh = cell->Get<engine::MeshRenderer>();
    if (!mesh) continue;
    const glm::vec3 p = cell->transform().localPosition();
    strips.push_back({{p.x, p.y}, {mesh->size.x, mesh->size.y}, glm::vec3(mesh->color)});
  }
  return strips;
}

// How unlike a piece's picture is a slot's faint one: the faint picture is the piece's washed
// towards the board's colour, so a strip of the piece is compared, washed the same way, with the
// strip in the same place on the slot.
float Unlikeness(const std::vector<Strip>& piece, const std::vector<Strip>& hint, glm::vec3 board, float wash) {
  float total = 0;
  for (const Strip& s : piece) {
    float best = 10;
    for (const Strip& h : hint) {
      if (glm::distance(s.at, h.at) > 0.01f || glm::distance(s.size, h.size) > 0.01f) continue;
      best = std::min(best, glm::distance(glm::mix(s.colour, board, wash), h.colour));
    }
    total += best;
  }
  return total +
         10.f * static_cast<float>(piece.size() > hint.size() ? piece.size() - hint.size() : hint.size() - piece.size());
}

}  // namespace

bool SightedAnswers::answer(const std::string& path) {
  refusal_.clear();
  if (path.rfind("HomeworkBoard", 0) != 0) {
    const bool answered = labels_.answer(path);
    refusal_ = labels_.refusal();
    return answered;
  }
  return answerPuzzle(path);
}

bool SightedAnswers::answerPuzzle(const std::string& board) {
  auto& input = r_.engine().system<engine::InputSystem>();
  if (!drag_.done()) {
    drag_.queueNext(input);
    if (drag_.done()) wait_ = kSettle;
    return true;
  }
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  // The piece last dropped: still lying about, it did not fit there.
  if (moving_.first) {
    const auto* piece = static_cast<const engine::Node*>(moving_.first);
    if (piece->shownInTree()) tried_.insert(moving_);
    moving_ = {nullptr, nullptr};
  }
  // The instruction card lies over the board: read it and close it first.
  if (engine::Node* ok = Shown(r_.engine(), "Canvas/InstructionPanel/Card/ins_ok")) {
    glm::vec2 at{0};
    if (auto* b = ok->Get<engine::Button>();
        b && b->interactable && WhyAFingerCannotPress(r_.engine(), *ok, ok->path(), &at).empty()) {
      emit_({{"step", "tap"}, {"button", ok->path()}});
      TapAsAFinger(r_.engine(), *ok, ok->path());
      wait_ = kSettle;
      return true;
    }
  }
  engine::Node* pieces = Shown(r_.engine(), board + "/Pieces");
  engine::Node* slots = Shown(r_.engine(), board + "/Slots");
  if (!pieces || !slots) return false;
  // The board's own colour, the one the faint pictures are washed towards.
  glm::vec3 boardColour{0};
  if (engine::Node* back = r_.engine().FindPath(board + "/Backdrop"))
    if (const auto* mesh = back->Get<engine::MeshRenderer>()) boardColour = glm::vec3(mesh->color);
  for (engine::Node* piece : pieces->children()) {
    if (!piece->shownInTree()) continue;
    const std::vector<Strip> look = StripsOf(piece->FindChild("Picture"));
    engine::Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Node* slot : slots->children()) {
      // A slot already showing its full picture is taken.
      if (const engine::Node* full = slot->FindChild("Picture"); full && !full->children().empty())
        if (const auto* m = full->child(0)->Get<engine::MeshRenderer>(); m && m->enabled()) continue;
      if (tried_.count({piece, slot})) continue;
      const std::vector<Strip> hint = StripsOf(slot->FindChild("Hint"));
      // The wash is not known exactly: take the closest of a few, as an eye allows for a faded print.
      float score = std::numeric_limits<float>::max();
      for (float w : {0.6f, 0.7f, 0.8f}) score = std::min(score, Unlikeness(look, hint, boardColour, w));
      if (score < bestScore) {
        bestScore = score;
        best = slot;
      }
    }
    if (!best) continue;
    const auto from = ScreenPointOf(*piece);
    const auto to = ScreenPointOf(*best);
    if (!from || !to) return false;
    if (std::string why = WhyAPressMisses(r_.engine(), *piece, *from, piece->path()); !why.empty()) {
      refusal_ = why;
      return false;
    }
    emit_({{"step", "drag"}, {"piece", piece->path()}, {"to", best->path()}, {"by", "sight"}});
    moving_ = {piece, best};
    drag_ = DragGesture(*from, *to);
    drag_.queueNext(input);
    return true;
  }
  // Every piece placed (or nothing left to try): the congratulation stays up until the level ends.
  return true;
}

}  // namespace app
