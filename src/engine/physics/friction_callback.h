#pragma once
// Routes Bullet's per-contact friction through our combine rules. Bullet calls it for every
// contact point it adds or refreshes when either body carries CF_CUSTOM_MATERIAL_CALLBACK,
// so material changes apply from the next step.

namespace engine::physics {

void installFrictionCallback();

}  // namespace engine::physics
