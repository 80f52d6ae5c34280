#pragma once
// What a publisher sets per installation rather than per build: the promotion server, the
// geolocation service and its access key, and an extra CA file to trust. Each one comes from, in
// this order of precedence:
//
//   command-line option   >   environment variable   >   "config.json" in the data folder   >   scene
//
//   --promotion-server URL    KELVORA_PROMOTION_SERVER   "promotionServer"   AdController.PromotionServer
//   --geolocation-url URL     KELVORA_GEOLOCATION_URL    "geolocationUrl"    AdController.GeolocationURL
//   --geolocation-key KEY     KELVORA_GEOLOCATION_KEY    "geolocationKey"    (never in a scene)
//   --ca-file FILE            KELVORA_CA_FILE            "caFile"            (none)
//
// Only https addresses are used: any other is refused with an error line and the feature stays
// off for the run. The key is a secret: no log line ever carries it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct PublisherSettings {
  std::optional<std::string> promotionServer;
  std::optional<std::string> geolocationUrl;
  std::optional<std::string> geolocationKey;
  std::optional<std::string> caFile;
};

// One setting's names in each source.
struct PublisherSettingName {
  const char* option;
  const char* environment;
  const char* configKey;
  std::optional<std::string> PublisherSettings::*member;
};
const std::vector<PublisherSettingName>& PublisherSettingNames();

// `fromOptions` over the environment over `configFile` (normally <data folder>/config.json). A
// config file that is not a JSON object of texts is reported in one line without its content,
// and what it would have set stays unset.
PublisherSettings GatherPublisherSettings(const PublisherSettings& fromOptions, const std::filesystem::path& configFile);

// The run's settings, read by the ad controller and the cross-promotion.
const PublisherSettings& CurrentPublisherSettings();
void UsePublisherSettings(PublisherSettings settings);

// `address` when it is empty or an https address; otherwise an error line naming `what` and the
// address without its query (which may hold a key), and an empty result.
std::string HttpsOrNothing(const std::string& what, const std::string& address);

}  // namespace game
