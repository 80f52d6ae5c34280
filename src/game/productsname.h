#pragma once
// A tile of the online store: a button with a product picture and a price in coins. Clicking a
// tile whose picture is on the shopping list buys it.
#include "engine/engine.h"

namespace game {

class gamemanager;

class productsname : public engine::Component {
  KEL_COMPONENT(productsname, engine::Component)
 public:
  gamemanager* gm = nullptr;
  int price = 0;

  void OnBegin() override;
  void clickproduct();
  void checkitemssame();

  // The picture's name is the product's identity.
  std::string pictureName() const;
};

}  // namespace game
