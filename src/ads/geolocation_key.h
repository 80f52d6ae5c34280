#pragma once
// The geolocation service's access key. It is a secret of the player's installation: it is a
// publisher setting (see publisher_settings.h), never in a scene file, never written to the log.
#include <string>

namespace game {

// Empty when no source has one.
std::string GeolocationKey();
// The service address with the key added as its "key" query parameter (escaped).
std::string WithGeolocationKey(const std::string& address, const std::string& key);

}  // namespace game
