#pragma once
// The geolocation service's access key. It is a secret of the player's installation: it comes
// from the environment (KELVORA_GEO_KEY) or from "geoKey" in <data folder>/config.json, never
// from a scene file, and it is never written to the log.
#include <string>

namespace game {

// Empty when neither place has one. A damaged config file is reported (without its content).
std::string GeolocationKey();
// The service address with the key added as its "key" query parameter (escaped).
std::string WithGeolocationKey(const std::string& address, const std::string& key);

}  // namespace game
