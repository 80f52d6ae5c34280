// The tab's visibility for the game: a hidden tab is what focus loss is on the desktop.
#include <functional>
#include <vector>

#include "platform/app/application.h"
#include "web/web_services.h"

extern "C" void kel_web_watch_visibility(void (*callback)(int shown));

namespace web {
namespace {

std::vector<std::function<void(bool)>>& Watchers() {
  static std::vector<std::function<void(bool)>> watchers;
  return watchers;
}

void TellWatchers(int shown) {
  for (const auto& watcher : Watchers()) watcher(shown != 0);
}

}  // namespace

void watchTabVisibility(std::function<void(bool shown)> onChange) {
  if (Watchers().empty()) kel_web_watch_visibility(&TellWatchers);
  Watchers().push_back(std::move(onChange));
}

void pauseWhenTabHidden(engine::InputSystem& input) {
  // The sound is audio.js's own business: it suspends and resumes the context itself.
  watchTabVisibility([&input](bool shown) {
    using platform::Application::Focus;
    if (shown) {
      platform::Application::notifyFocus(Focus::Foreground);
      return;
    }
    // Nothing may stay held while no device reports reach us; the pause card stays up when the
    // tab comes back, until the player resumes.
    input.queueReleaseAll();
    platform::Application::notifyFocus(Focus::Background);
  });
}

}  // namespace web
