#include "world/vThirdPersonInput.h"

namespace game {
KEL_DEFINE_TYPE(vThirdPersonInput)
void vThirdPersonInput::Reflect(engine::TypeBuilder<vThirdPersonInput>& r) {
  r.field("X", &vThirdPersonInput::X).field("Y", &vThirdPersonInput::Y);
}
}  // namespace game
