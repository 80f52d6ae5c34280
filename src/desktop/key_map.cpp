#include "desktop/key_map.h"

#include <SDL_keycode.h>

namespace desktop {

engine::KeyName MapKey(std::int32_t sdlKeycode) {
  namespace K = engine::Key;
  switch (sdlKeycode) {
    case SDLK_UP: return K::UpArrow;
    case SDLK_DOWN: return K::DownArrow;
    case SDLK_LEFT: return K::LeftArrow;
    case SDLK_RIGHT: return K::RightArrow;
    case SDLK_LSHIFT: return K::LeftShift;
    case SDLK_RSHIFT: return K::RightShift;
    case SDLK_LCTRL: return K::LeftControl;
    case SDLK_RCTRL: return K::RightControl;
    case SDLK_AC_BACK: return K::Back;  // a phone's back key, when SDL runs on one
    case SDLK_KP_ENTER: return K::Return;
    case SDLK_PAUSE: return K::Pause;
    case SDLK_KP_0: return K::Alpha0;  // the number pad types digits as the number row does
    default: break;
  }
  if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9) return K::Alpha0 + 1 + (sdlKeycode - SDLK_KP_1);
  // SDL's printable keys (and Escape, Return, Tab, Backspace) are their ASCII value, letters in
  // lower case, which is exactly the engine's convention.
  if (sdlKeycode >= 'A' && sdlKeycode <= 'Z') return sdlKeycode - 'A' + 'a';
  if (sdlKeycode > 0 && sdlKeycode < 128 && sdlKeycode != SDLK_DELETE) return sdlKeycode;
  return K::None;
}

}  // namespace desktop
