#pragma once
// A crawling baby: wanders over the walkable floor from one random way-point to another, never
// choosing the one it has just reached.
#include <vector>

#include "engine/engine.h"
#include "engine/navigation/navigation.h"

namespace game {

class babymovement : public engine::Component {
  KEL_COMPONENT(babymovement, engine::Component)
 public:
  std::vector<engine::Node*> target;
  int currentpos = 0;
  float speed = 1;  // kept for the scene; the agent's own speed applies
  engine::PathAgent* agent = nullptr;
  float dist = 0;
  bool check = true;

  // Closer than this to the way-point counts as reached.
  static constexpr float kReached = 0.6f;

  void OnBegin() override;
  void OnFrame() override;

 private:
  void changepos();
  void walkTo(int index);
};

}  // namespace game
