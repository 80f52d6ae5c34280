// The player's settings in the browser: one local-storage entry holding the same text as the
// desktop's settings.json, so both read it with the same parser and the same warnings. Local
// storage rather than the save database: the settings must be there before the first frame draws
// (text size, keys) and a change must not commit the game's own pending writes early.
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "platform/settings/player_settings.h"
#include "web/web_services.h"

extern "C" {
// 0: no entry yet, 1: `*text` holds it, 2: storage refused (`*text` holds why). Frees with free().
int kel_web_settings_read(char** text);
// 0 when kept; otherwise why not, to be freed with free().
char* kel_web_settings_write(const char* text);
}

namespace web {

void loadPlayerSettingsFromPage() {
  char* raw = nullptr;
  const int found = kel_web_settings_read(&raw);
  const std::string text = raw ? raw : "";
  std::free(raw);
  if (found == 2) {
    engine::Log::Error("the page's local storage is blocked (" + text + "); the settings hold for this visit only");
    platform::Settings::LoadText("", "settings", nullptr);
    return;
  }
  platform::Settings::LoadText(found == 1 ? text : "", "the page's settings",
                               [](const std::string& updated, std::string* error) {
                                 char* why = kel_web_settings_write(updated.c_str());
                                 if (!why) return true;
                                 if (error) *error = why;
                                 std::free(why);
                                 return false;
                               });
}

}  // namespace web
