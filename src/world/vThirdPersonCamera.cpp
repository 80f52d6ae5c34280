/*
 * Camera component that exposes its target to reflection; SetMainTarget puts the same object in
 * target and currentTarget.
 */
#include "world/vThirdPersonCamera.h"

namespace game {
KEL_DEFINE_TYPE(vThirdPersonCamera)
void vThirdPersonCamera::Reflect(engine::TypeBuilder<vThirdPersonCamera>& r) { r.field("target", &vThirdPersonCamera::target); }

void vThirdPersonCamera::SetMainTarget(engine::GameObject* newTarget) {
  target = newTarget;
  currentTarget = newTarget;
}
}  // namespace game
