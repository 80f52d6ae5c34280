// config.json in the data folder (the publisher's settings): any content sets what it can and
// reports the rest in one line; the access key never reaches the log.
#include "ads/geolocation_key.h"
#include "ads/publisher_settings.h"
#include "engine/engine.h"
#include "harness.h"

namespace {

// The settings a file gives, as the game reads and then uses them, and the log lines they cost.
std::vector<std::string> gather(const std::string& text, game::PublisherSettings& settings) {
  const auto file = fuzz::WriteScratch("config.json", text);
  engine::LogCapture log;
  settings = game::GatherPublisherSettings({}, file);
  if (settings.promotionServer) (void)game::HttpsOrNothing("promotion server", *settings.promotionServer);
  if (settings.geolocationUrl) {
    const std::string address = game::HttpsOrNothing("geolocation service", *settings.geolocationUrl);
    if (settings.geolocationKey) (void)game::WithGeolocationKey(address, *settings.geolocationKey);
  }
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) lines.push_back(line.text);
  return lines;
}

bool mentions(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& line : lines)
    if (line.find(what) != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  game::PublisherSettings settings;
  const std::vector<std::string> lines = gather(text, settings);
  // The key is a secret: no log line may carry it. It may also be a piece of another setting (which
  // is logged when refused) or of a message's own words; so it counts only when it is written
  // once in the file, as it is, and the same file with another key in its place logs no such text.
  const std::optional<std::string>& key = settings.geolocationKey;
  if (!key || key->size() < 8 || !mentions(lines, *key)) return 0;
  const size_t at = text.find(*key);
  if (at == std::string::npos || text.find(*key, at + 1) != std::string::npos) return 0;
  std::string other = text;
  other.replace(at, key->size(), std::string(key->size(), key->front() == 'Q' ? 'R' : 'Q'));
  game::PublisherSettings otherSettings;
  if (!mentions(gather(other, otherSettings), *key)) __builtin_trap();  // the secret was logged
  return 0;
}
