#include "world/Arrow.h"

namespace game {
KEL_DEFINE_TYPE(Arrow)
void Arrow::Reflect(engine::TypeBuilder<Arrow>& r) { r.field("Target", &Arrow::Target); }
}  // namespace game
