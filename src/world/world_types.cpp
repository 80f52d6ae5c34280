/*
 * Touches the type information of the world's components once, so that scene files can name them.
 */
#include "world/world_types.h"

#include "world/ActionWords.h"
#include "world/Arrow.h"
#include "world/EdgeMarker.h"
#include "world/StrideSwing.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonController.h"
#include "world/ThirdPersonInput.h"
#include "world/babymovement.h"
#include "world/choresteps.h"
#include "world/door.h"
#include "world/playercontroller.h"

namespace game {

void RegisterWorldTypes() {
  // The lambda initialises a function-local static, so it runs on the first call and later calls
  // do nothing.
  static const bool once = [] {
    // Building this list calls each StaticType(), which is the effect wanted; the body only
    // discards the pointer.
    for (const engine::TypeInfo* t : {&playercontroller::StaticType(), &babymovement::StaticType(), &door::StaticType(),
                                      &Arrow::StaticType(), &EdgeMarker::StaticType(), &ThirdPersonInput::StaticType(),
                                      &ThirdPersonController::StaticType(), &ThirdPersonCamera::StaticType(),
                                      &StrideSwing::StaticType(), &ActionWords::StaticType(), &choresteps::StaticType()})
      (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace game
