/*
 * Calls StaticType on the shell's components so that scenes can name them; a new component has to
 * be added to the list to be included.
 */
#include "shell/shell_types.h"

#include "shell/PopUpManager.h"
#include "shell/RatingManager.h"
#include "shell/complete.h"
#include "shell/failed.h"
#include "shell/loading.h"
#include "shell/mainloading.h"
#include "shell/mainmenu.h"
#include "shell/moresettings.h"
#include "shell/selection.h"
#include "shell/userdata.h"

namespace game {

void RegisterShellTypes() {
  // The static local runs the list on the first call only; later calls do nothing.
  static const bool once = [] {
    for (const engine::TypeInfo* t :
         {&userdata::StaticType(), &mainloading::StaticType(), &loading::StaticType(), &mainmenu::StaticType(),
          &moresettings::StaticType(), &selection::StaticType(), &complete::StaticType(), &failed::StaticType(),
          &PopUpManager::StaticType(), &RatingManager::StaticType()})
      (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace game
