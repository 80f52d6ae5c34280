#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "desktop/key_map.h"

namespace {

struct KeyCase {
  SDL_Keycode sdl;
  engine::KeyName engine;
};

TEST(KeyMap, DrivesTheStickTheBackKeyAndTyping) {
  namespace K = engine::Key;
  const KeyCase cases[] = {
      {SDLK_w, K::W},
      {SDLK_a, K::A},
      {SDLK_s, K::S},
      {SDLK_d, K::D},
      {SDLK_UP, K::UpArrow},
      {SDLK_DOWN, K::DownArrow},
      {SDLK_LEFT, K::LeftArrow},
      {SDLK_RIGHT, K::RightArrow},
      {SDLK_LSHIFT, K::LeftShift},
      {SDLK_RSHIFT, K::RightShift},
      {SDLK_ESCAPE, K::Back},
      {SDLK_AC_BACK, K::Back},
      {SDLK_RETURN, K::Return},
      {SDLK_KP_ENTER, K::Return},
      {SDLK_SPACE, K::Space},
      {SDLK_0, K::Alpha0},
      {SDLK_9, K::Alpha0 + 9},
      {SDLK_BACKSPACE, K::Backspace},
      {SDLK_PAUSE, K::Pause},
      // The number pad types on the keypads as the number row does.
      {SDLK_KP_0, K::Alpha0},
      {SDLK_KP_1, K::Alpha0 + 1},
      {SDLK_KP_8, K::Alpha0 + 8},
      {SDLK_KP_9, K::Alpha0 + 9},
      // Keys the game has no use for map to nothing rather than to a code that means something else.
      {SDLK_F1, K::None},
      {SDLK_DELETE, K::None},
      {SDLK_CAPSLOCK, K::None},
      {SDLK_KP_PERIOD, K::None},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(desktop::MapKey(c.sdl), c.engine) << "SDL key " << c.sdl;
}

}  // namespace
