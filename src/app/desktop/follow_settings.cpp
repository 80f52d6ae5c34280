/*
 * Pushes the player's settings into the session once, then again from a listener on each later
 * change, both through one helper.
 */
#include "app/desktop/follow_settings.h"

#include "desktop/session.h"

namespace app {

namespace {

void Apply(desktop::Session& session, const platform::PlayerSettings& s, bool window) {
  session.setVolumes(static_cast<float>(s.musicVolume) / 100.0f, static_cast<float>(s.effectsVolume) / 100.0f);
  session.setTextScale(static_cast<float>(s.textSize) / 100.0f);
  session.setKeyStandIns(KeyStandIns(s));
  session.setVsync(s.vsync);
  if (!window) return;
  // Switches only on a difference, so a changed volume does not set the screen mode again.
  if (session.fullscreen() != s.fullscreen) session.setFullscreen(s.fullscreen);
  session.setWindowSize({s.windowWidth, s.windowHeight});
}

}  // namespace

void FollowSettings(desktop::Session& session, bool window) {
  Apply(session, platform::Settings::Current(), window);
  // The listener keeps a reference, so the session must outlive later changes; these always
  // include the window, whatever `window` was.
  platform::Settings::AddListener([&session](const platform::PlayerSettings& s) { Apply(session, s, true); });
}

}  // namespace app
