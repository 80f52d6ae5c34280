/*
 * Registers the controller's type, with no fields or methods reflected.
 */
#include "world/vThirdPersonController.h"

namespace game {
KEL_DEFINE_TYPE(vThirdPersonController)
void vThirdPersonController::Reflect(engine::TypeBuilder<vThirdPersonController>&) {}
}  // namespace game
