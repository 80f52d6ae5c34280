/*
 * Merges the publisher settings from options, environment and config file, and holds the set in
 * use for the run. One table ties each setting's names to a member pointer, so a single loop
 * gathers them all. The gathered result reaches readers only once it is handed to
 * UsePublisherSettings. Gathering does not check addresses; HttpsOrNothing does that separately.
 */
#include "ads/publisher_settings.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/http/http.h"

namespace game {
namespace {

PublisherSettings& Current() {
  static PublisherSettings settings;
  return settings;
}

bool StartsWithHttps(const std::string& address) { return address.rfind("https://", 0) == 0; }

}  // namespace

const std::vector<PublisherSettingName>& PublisherSettingNames() {
  static const std::vector<PublisherSettingName> names = {
      {"--promotion-server", "KELVORA_PROMOTION_SERVER", "promotionServer", &PublisherSettings::promotionServer},
      {"--geolocation-url", "KELVORA_GEOLOCATION_URL", "geolocationUrl", &PublisherSettings::geolocationUrl},
      {"--geolocation-key", "KELVORA_GEOLOCATION_KEY", "geolocationKey", &PublisherSettings::geolocationKey},
      {"--ca-file", "KELVORA_CA_FILE", "caFile", &PublisherSettings::caFile},
  };
  return names;
}

PublisherSettings GatherPublisherSettings(const PublisherSettings& fromOptions, const std::filesystem::path& configFile) {
  nlohmann::json config = nlohmann::json::object();
  if (std::ifstream in(configFile); in) {
    // The false argument turns parse exceptions off: broken text gives a discarded value, tested
    // next. A file that cannot be opened skips this block without a log line.
    config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
      // Its content may hold the key: the line names the file only.
      engine::Log::Error(configFile.string() + " is not a JSON object; its settings are left out");
      config = nlohmann::json::object();
    }
  }
  PublisherSettings out;
  for (const auto& name : PublisherSettingNames()) {
    std::optional<std::string>& value = out.*name.member;
    if (const auto& option = fromOptions.*name.member) {
      // An option that is present wins even when its text is empty, whereas an empty environment
      // variable counts as unset and lets the config file decide.
      value = option;
    } else if (const char* env = std::getenv(name.environment); env && *env) {
      value = env;
    } else if (auto it = config.find(name.configKey); it != config.end()) {
      if (it->is_string())
        value = it->get<std::string>();
      else
        engine::Log::Error(configFile.string() + ": \"" + name.configKey + "\" must be a text; left out");
    }
  }
  return out;
}

const PublisherSettings& CurrentPublisherSettings() { return Current(); }
void UsePublisherSettings(PublisherSettings settings) { Current() = std::move(settings); }

std::string HttpsOrNothing(const std::string& what, const std::string& address) {
  // Empty means "not configured" and passes through without an error line.
  if (address.empty() || StartsWithHttps(address)) return address;
  engine::Log::Error("the " + what + " address " + platform::http::logLabel(address) +
                     " is refused: only https:// addresses are used; it stays off for this run");
  return "";
}

}  // namespace game
