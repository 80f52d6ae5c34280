// config.json in the data folder (the publisher's settings): any content sets what it can and
// reports the rest in one line; the access key never reaches the log.
#include "ads/geolocation_key.h"
#include "ads/publisher_settings.h"
#include "engine/engine.h"
#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::WriteScratch("config.json", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::LogCapture log;
  const game::PublisherSettings settings = game::GatherPublisherSettings({}, file);
  // What the game does with them next: only https addresses are used, the key goes into a query.
  if (settings.promotionServer) (void)game::HttpsOrNothing("promotion server", *settings.promotionServer);
  if (settings.geolocationUrl) {
    const std::string address = game::HttpsOrNothing("geolocation service", *settings.geolocationUrl);
    if (settings.geolocationKey) (void)game::WithGeolocationKey(address, *settings.geolocationKey);
  }
  // A long key, so that it cannot be a word of a message by chance.
  if (settings.geolocationKey && settings.geolocationKey->size() >= 12)
    for (const auto& line : log.lines())
      if (line.text.find(*settings.geolocationKey) != std::string::npos) __builtin_trap();  // the secret was logged
  return 0;
}
