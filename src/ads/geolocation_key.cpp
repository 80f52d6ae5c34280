#include "ads/geolocation_key.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/app/application.h"
#include "platform/http/http.h"

namespace game {

std::string GeolocationKey() {
  if (const char* env = std::getenv("KELVORA_GEO_KEY"); env && *env) return env;
  const auto file = platform::Application::dataFolder() / "config.json";
  std::ifstream in(file);
  if (!in) return "";
  try {
    const auto config = nlohmann::json::parse(in);
    if (config.is_object() && config.contains("geoKey") && config["geoKey"].is_string())
      return config["geoKey"].get<std::string>();
  } catch (const nlohmann::json::exception&) {
    engine::Log::Error(file.string() + " is not valid JSON; no geolocation key");
  }
  return "";
}

std::string WithGeolocationKey(const std::string& address, const std::string& key) {
  if (key.empty()) return address;
  return address + (address.find('?') == std::string::npos ? "?" : "&") + "key=" + platform::http::escape(key);
}

}  // namespace game
