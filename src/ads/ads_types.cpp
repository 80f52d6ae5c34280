/*
 * Calls StaticType() for the three ad components, just once, inside the initializer of a
 * function-local static.
 */
#include "ads/ads_types.h"

#include "ads/AdController.h"
#include "ads/BrenvoAds.h"
#include "ads/CPManager.h"

namespace game {

void RegisterAdTypes() {
  static const bool once = [] {
    for (const engine::TypeInfo* t : {&AdController::StaticType(), &BrenvoAds::StaticType(), &CPManager::StaticType()})
      (void)t;
    return true;
  }();
  (void)once;
}

}  // namespace game
