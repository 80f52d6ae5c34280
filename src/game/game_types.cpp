/*
 * Calls StaticType on six component classes, once per process: the static's initialiser runs on
 * the first call, and the loop needs the calls, not the pointers it discards.
 */
#include "game/game_types.h"

#include "game/CountdownWarning.h"
#include "game/EntryShake.h"
#include "game/draging.h"
#include "game/gamemanager.h"
#include "game/productsname.h"
#include "game/typingmanager.h"

namespace game {

void RegisterLevelPlayTypes() {
  static const bool once = [] {
    for (const engine::TypeInfo* t :
         {&gamemanager::StaticType(), &draging::StaticType(), &productsname::StaticType(), &typingmanager::StaticType(),
          &CountdownWarning::StaticType(), &EntryShake::StaticType()})
      (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace game
