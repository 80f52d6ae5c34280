/*
 * Builds the browser's store, HTTP client and audio back end behind the types the game already
 * uses, and turns the way the store opened into a problem code and a sentence for the player. The
 * two volume calls act on whichever audio back end is installed when they run.
 */
#include "web/web_services.h"

#include "engine/audio/audio.h"
#include "web/web_audio.h"
#include "web/web_store.h"

namespace web {

// Both `problem` and `message` are written on every path, so neither may be null.
std::unique_ptr<platform::KeyValueStore> makeBrowserStore(platform::ErrorSink errors, StoreProblem* problem,
                                                          std::string* message) {
  bool elsewhere = false;
  std::string blocked;
  auto store = OpenIndexedStore(std::move(errors), &elsewhere, &blocked);
  *problem = StoreProblem::None;
  message->clear();
  // OpenIndexedStore() sets at most one of the two: `elsewhere` comes with a null store, a blocked
  // reason with a store that works in memory.
  if (elsewhere) {
    *problem = StoreProblem::OpenElsewhere;
    *message =
        "The game is open elsewhere: it is already running in another tab or window of this browser. "
        "Close this one and go on playing there.";
  } else if (!blocked.empty()) {
    *problem = StoreProblem::StorageBlocked;
    *message =
        "This browser does not let the game keep anything (" + blocked + "), so progress is not saved on this visit.";
  }
  return store;
}

std::unique_ptr<platform::http::Client> makeFetchHttp(platform::http::Settings settings) {
  return std::make_unique<platform::http::Client>(std::move(settings));
}

std::unique_ptr<engine::AudioBackend> makeWebAudio() { return std::make_unique<WebAudio>(); }

void refreshWebAudio() {
  if (auto* audio = dynamic_cast<WebAudio*>(&engine::Audio())) audio->refresh();
}

void setWebAudioGains(float music, float effects) {
  if (auto* audio = dynamic_cast<WebAudio*>(&engine::Audio())) audio->setGains(music, effects);
}

}  // namespace web
