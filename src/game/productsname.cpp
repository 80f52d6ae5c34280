#include "game/productsname.h"

#include "game/gamemanager.h"
#include "game/scene_actions.h"

namespace game {

KEL_DEFINE_TYPE(productsname)

void productsname::Reflect(engine::TypeBuilder<productsname>& r) {
  r.field("price", &productsname::price)
      .method("clickproduct", &productsname::clickproduct)
      .method("checkitemssame", &productsname::checkitemssame);
}

void productsname::Start() { gm = engine::FindObjectOfType<gamemanager>(); }

std::string productsname::pictureName() const {
  const auto* image = GetComponent<engine::Image>();
  return image ? image->sprite : "";
}

void productsname::clickproduct() {
  engine::FindObjectOfType<gamemanager>()->slectedproductname = pictureName();
  checkitemssame();
}

void productsname::checkitemssame() {
  if (!gm) gm = engine::FindObjectOfType<gamemanager>();
  const std::string picture = pictureName();
  engine::GameObject* list = gm->requriedproduct;
  for (size_t i = 0; i < list->childCount(); ++i) {
    engine::GameObject* item = list->child(i);
    const auto* image = item->GetComponent<engine::Image>();
    if (!image || image->sprite != picture) continue;
    gm->coins -= price;
    SetText(gm->coinstext, std::to_string(gm->coins));
    GetComponent<engine::Button>()->interactable = false;
    item->child(0)->SetActive(true);
    if (--gm->requriedproducts == 0) StartCoroutine(gm->competelevel());
    engine::Debug::Log("same products");
    PlaySound("pickup");
    return;
  }
}

}  // namespace game
