// The publisher settings of the web edition: config.json beside the page (fetched by fetch.js
// before main() runs), read by the same code as the desktop's config.json, so it takes the same
// keys and gives the same lines for bad content, which never repeat the file's text.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ads/publisher_settings.h"
#include "engine/core/log.h"
#include "web/web_services.h"

extern "C" int kel_web_config_take(char** text);

namespace web {

game::PublisherSettings publisherSettingsFromPage() {
  char* text = nullptr;
  const int found = kel_web_config_take(&text);
  const std::string content = text ? text : "";
  std::free(text);
  // A name the log line can carry: the page's file, seen from the game's own file system.
  const std::filesystem::path file = "/page/config.json";
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (found == 2)
    engine::Log::Error("config.json beside the page could not be read (" + content +
                       "); the publisher settings stay at their defaults");
  if (found == 1) {
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary) << content;
  }
  game::PublisherSettings settings = game::GatherPublisherSettings({}, file);
  if (settings.caFile) {
    // The browser decides whom it trusts; a page cannot add an authority.
    engine::Log::Error("config.json beside the page: \"caFile\" has no meaning in the browser; left out");
    settings.caFile.reset();
  }
  std::filesystem::remove(file, ec);
  return settings;
}

}  // namespace web
