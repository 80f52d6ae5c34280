#pragma once
// The level-selection screen: ten tiles, each with a lock image and three star images, rebuilt
// from the saved keys every time the screen opens. Choosing an unlocked level stores its number
// under "selected" (the only way the main game learns it) and fades to the loading screen.
#include <vector>

#include "engine/engine.h"

namespace game {

class selection : public engine::Component {
  KEL_COMPONENT(selection, engine::Component)
 public:
  static constexpr float kPlayFadeRate = 1;
  static constexpr float kBackFadeRate = 3;
  // Children of a tile holding its first, second and third star.
  static constexpr size_t kFirstStarChild = 3;

  // Scene fields, in declaration order.
  std::vector<engine::Node*> lockimgs;  // entry i: the lock of level i + 1
  std::vector<engine::Node*> stars;     // entry i: the tile of level i + 1
  int a = 0;

  void OnBegin() override;

  // Button of each tile, bound with its index (0 for level 1 … 9 for level 10).
  void selectedlevels(int index);
  void backbtn();
  void starcheck();
  void lockchecking();
};

}  // namespace game
