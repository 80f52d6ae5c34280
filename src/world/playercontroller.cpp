#include "world/playercontroller.h"

#include "game/gamemanager.h"
#include "game/scene_actions.h"

namespace game {

KEL_DEFINE_TYPE(playercontroller)
void playercontroller::Reflect(engine::TypeBuilder<playercontroller>& r) {
  r.field("cartvalue", &playercontroller::cartvalue).method("atmmachinework", &playercontroller::atmmachinework);
}

void playercontroller::Start() { GM = engine::FindObjectOfType<gamemanager>(); }

void playercontroller::atmmachinework() {
  if (!GM) GM = engine::FindObjectOfType<gamemanager>();
  GM->animCam->SetActive(true);
  PlayClip(GM->animCam, "atm");
  GM->TPS[1]->transform().setPositionAndRotation({-25.84329f, 0.004035294f, 23.01452f}, engine::QuatFromEuler({0, -90, 0}));
  GM->TPS[0]->SetActive(false);
  GM->target_points->child(0)->SetActive(false);
  Invoke("anim_cameraCalled", 5);
}

}  // namespace game
