#pragma once
// The browser's services, one call each, for the web program's main(). Each returns the same type
// the desktop's start-up uses for the service (the save store, the HTTP client, the audio back
// end), so the game above them cannot tell the two editions apart.
//
// Start-up order the page relies on: the saved data and the tab lock are read before main() runs
// (store.js holds the program back until IndexedDB has answered), so makeBrowserStore() answers at
// once; config.json is fetched in the same wait (publisherSettingsFromPage()).
#include <functional>
#include <memory>
#include <string>

#include "ads/publisher_settings.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "platform/http/http.h"
#include "platform/kvstore/kvstore.h"

namespace web {

enum class StoreProblem {
  None,
  // Another tab of the same game holds the saves: makeBrowserStore() gives null, and the page
  // shows `message` instead of starting the game (it must not write over that tab's progress).
  OpenElsewhere,
  // The browser refuses storage (site data blocked, IndexedDB will not open): the game plays from
  // a store kept in memory, and the page shows `message` as a notice that progress is not kept.
  StorageBlocked,
};

// The saves in the browser's IndexedDB (one database, one object store), everything loaded
// before the game starts and written through on every Save(), all pending writes in one
// transaction. Damaged records are set aside in another database with a line to `errors` (and the
// console), and those keys start fresh; a database that is not the game's layout goes aside whole
// and the game starts fresh, as the desktop does with a damaged file.
std::unique_ptr<platform::KeyValueStore> makeBrowserStore(platform::ErrorSink errors, StoreProblem* problem,
                                                          std::string* message);

// The HTTP client over the browser's fetch. In the web build platform::http::Client itself is the
// fetch client (web_fetch.cpp defines it; do not also link src/app/web/web_offline_http.cpp), so
// the game's own requests already use it; this call is for code that wants one of its own.
std::unique_ptr<platform::http::Client> makeFetchHttp(platform::http::Settings settings = {});

// The publisher settings from config.json beside the page (missing: none; not a JSON object of
// texts: one log line, without the content, and none of it), for the start-up's options, which
// stand above every other source of them. "caFile" is refused with a line: the browser decides
// whom it trusts.
game::PublisherSettings publisherSettingsFromPage();

// The player's settings (volumes, text size, keys) kept in the page's local storage, as the
// desktop keeps its settings.json: read once here, written on every change. Where local storage
// is blocked they hold for the visit only, with a log line.
void loadPlayerSettingsFromPage();

// Web Audio: the engine's sound back end. The context starts locked and is created or resumed on
// the first touchend, click or keyup, and resumed whenever the tab is shown again.
std::unique_ptr<engine::AudioBackend> makeWebAudio();
// Once a frame (game code writes a source's volume or mute directly, without telling the back end)
// and the player's volumes, 0 to 1: looping sources (the music) and the rest (the effects). Both
// do nothing when the installed back end is not the web one.
void refreshWebAudio();
void setWebAudioGains(float music, float effects);

// Calls `onChange(false)` when the tab is hidden or the page is put away (the phone locks, the
// player switches apps) and `onChange(true)` when it is shown again.
void watchTabVisibility(std::function<void(bool shown)> onChange);
// What the web program does with it: a hidden tab is the desktop's focus loss (everything held is
// let go, the game pauses with its pause card and the countdown stops) and the sound is suspended;
// shown again, the sound resumes and the pause card stays until the player resumes.
void pauseWhenTabHidden(engine::InputSystem& input);

}  // namespace web
