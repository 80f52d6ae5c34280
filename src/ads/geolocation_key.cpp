/*
 * Takes the key from the current publisher settings and appends it to an address, which stays
 * unchanged when the key is empty.
 */
#include "ads/geolocation_key.h"

#include "ads/publisher_settings.h"
#include "platform/http/http.h"

namespace game {

std::string GeolocationKey() { return CurrentPublisherSettings().geolocationKey.value_or(""); }

std::string WithGeolocationKey(const std::string& address, const std::string& key) {
  if (key.empty()) return address;
  // "a?x=1" gains "&key=..." and plain "a" gains "?key=...".
  return address + (address.find('?') == std::string::npos ? "?" : "&") + "key=" + platform::http::escape(key);
}

}  // namespace game
