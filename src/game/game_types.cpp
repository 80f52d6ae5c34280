#include "game/game_types.h"

#include "ads/AdController.h"
#include "ads/BrenvoAds.h"
#include "ads/CPManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "game/CountdownWarning.h"
#include "game/draging.h"
#include "game/gamemanager.h"
#include "game/productsname.h"
#include "game/typingmanager.h"
#include "shell/PopUpManager.h"
#include "shell/RatingManager.h"
#include "shell/complete.h"
#include "shell/failed.h"
#include "shell/loading.h"
#include "shell/mainloading.h"
#include "shell/mainmenu.h"
#include "shell/selection.h"
#include "shell/userdata.h"
#include "world/Arrow.h"
#include "world/babymovement.h"
#include "world/door.h"
#include "world/playercontroller.h"
#include "world/StrideSwing.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonController.h"
#include "world/ThirdPersonInput.h"

namespace game {

void RegisterGameTypes() {
  static const bool once = [] {
    const engine::TypeInfo* types[] = {
        &gamemanager::StaticType(), &draging::StaticType(), &productsname::StaticType(),      &typingmanager::StaticType(),       &playercontroller::StaticType(),
        &babymovement::StaticType(), &door::StaticType(),
        &Arrow::StaticType(),            &ThirdPersonInput::StaticType(),   &ThirdPersonController::StaticType(),
        &ThirdPersonCamera::StaticType(), &SoundManager::StaticType(),      &MusicManager::StaticType(),
        &userdata::StaticType(),         &AdController::StaticType(),   &BrenvoAds::StaticType(),        &CPManager::StaticType(),
        &mainloading::StaticType(),      &loading::StaticType(),             &mainmenu::StaticType(),
        &selection::StaticType(),        &complete::StaticType(),            &failed::StaticType(),
        &PopUpManager::StaticType(),     &RatingManager::StaticType(),    &CountdownWarning::StaticType(),    &StrideSwing::StaticType(),
    };
    (void)types;
    return true;
  }();
  (void)once;
}

}  // namespace game
