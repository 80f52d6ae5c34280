#pragma once
// The speed settings of one way of moving (free or strafing), as the character controller reads
// them; a plain record so a scene file can tune each field of it.
#include "engine/core/field_codec.h"

namespace game {

// FreeWithStrafe: free movement, the strafe key switches to strafing; OnlyStrafe: always strafing;
// OnlyFree: never strafing.
enum class LocomotionType { FreeWithStrafe = 0, OnlyStrafe = 1, OnlyFree = 2 };

struct MovementSpeed {
  float movementSmooth = 6;      // how fast input, direction and speed follow their targets (per second)
  float animationSmooth = 0.2f;  // damping time of the animation's float parameters
  float rotationSpeed = 16;      // radians per second the character turns at most
  bool walkByDefault = false;
  bool rotateWithCamera = false;
  float walkSpeed = 2;
  float runningSpeed = 4;
  float sprintSpeed = 6;

  static void ReflectRecord(engine::RecordBuilder<MovementSpeed>& r) {
    r.KEL_FIELD(movementSmooth)
        .KEL_FIELD(animationSmooth)
        .KEL_FIELD(rotationSpeed)
        .KEL_FIELD(walkByDefault)
        .KEL_FIELD(rotateWithCamera)
        .KEL_FIELD(walkSpeed)
        .KEL_FIELD(runningSpeed)
        .KEL_FIELD(sprintSpeed);
  }
};

}  // namespace game

KEL_ENUM_NAMES(game::LocomotionType, {"FreeWithStrafe", game::LocomotionType::FreeWithStrafe},
               {"OnlyStrafe", game::LocomotionType::OnlyStrafe}, {"OnlyFree", game::LocomotionType::OnlyFree})
