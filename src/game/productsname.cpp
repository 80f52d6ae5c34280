/*
 * Buys the clicked tile's product: the click handler stores the picture name on the shared
 * gamemanager, then looks for that picture among the children of the shopping list. A match
 * charges the coins, ticks the entry and, once the count of products still needed reaches zero,
 * starts the level's completion routine.
 */
#include "game/productsname.h"

#include "game/gamemanager.h"
#include "world/scene_actions.h"

namespace game {

KEL_DEFINE_TYPE(productsname)

void productsname::Reflect(engine::TypeBuilder<productsname>& r) {
  r.KEL_FIELD(price).KEL_METHOD(clickproduct).KEL_METHOD(checkitemssame);
}

void productsname::OnBegin() { gm = engine::FindComponent<gamemanager>(); }

std::string productsname::pictureName() const {
  const auto* image = Get<engine::Image>();
  return image ? image->sprite : "";
}

void productsname::clickproduct() {
  engine::FindComponent<gamemanager>()->slectedproductname = pictureName();
  checkitemssame();
}

void productsname::checkitemssame() {
  if (!gm) gm = engine::FindComponent<gamemanager>();
  const std::string picture = pictureName();
  engine::Node* list = gm->requriedproduct;
  for (size_t i = 0; i < list->childCount(); ++i) {
    engine::Node* item = list->child(i);
    const auto* image = item->Get<engine::Image>();
    // A picture not on the list falls through without charge. The return after the first match
    // means one click pays for one entry, even when two show the same picture.
    if (!image || image->sprite != picture) continue;
    gm->coins -= price;
    SetText(gm->coinstext, std::to_string(gm->coins));
    Get<engine::Button>()->interactable = false;
    item->child(0)->SetShown(true);
    if (--gm->requriedproducts == 0) StartRoutine(gm->competelevel());
    engine::Log::Info("same products");
    PlaySound("pickup");
    return;
  }
}

}  // namespace game
