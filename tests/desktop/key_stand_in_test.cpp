// A key the player chose for an action reaches the game as the action's own key, through the
// window's key events; while the menu waits for a key to choose, keys reach it as they are.
#include <SDL.h>
#include <gtest/gtest.h>

#include "desktop/input_bridge.h"
#include "engine/engine.h"
#include "platform/settings/player_settings.h"

namespace {

namespace Key = engine::Key;

class StandIn : public ::testing::Test {
 protected:
  void key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    bridge.handle(e, {1280, 720}, {1, 1});
    input.onInput();
  }
  engine::Engine eng;
  engine::InputSystem& input = eng.system<engine::InputSystem>();
  desktop::InputBridge bridge{input};
};

TEST_F(StandIn, AChosenKeyIsHeardAsItsActionsKeyUnlessAKeyIsBeingChosen) {
  bridge.setStandIns({{'i', Key::UpArrow}, {Key::Space, Key::Return}});
  struct Case {
    SDL_Keycode pressed;
    bool choosing;
    engine::KeyName heard;
  } cases[] = {
      {SDLK_i, false, Key::UpArrow},
      {SDLK_SPACE, false, Key::Return},
      {SDLK_UP, false, Key::UpArrow},
      {SDLK_w, false, 'w'},
      {SDLK_i, true, 'i'},
      {SDLK_SPACE, true, Key::Space},
  };
  for (const Case& c : cases) {
    platform::Settings::SetChoosingKey(c.choosing);
    key(c.pressed, true);
    EXPECT_TRUE(input.keyDown(c.heard)) << c.pressed << (c.choosing ? " while choosing" : "");
    EXPECT_EQ(input.keysDown().size(), 1u) << c.pressed;
    key(c.pressed, false);
    EXPECT_TRUE(input.keyUp(c.heard)) << "the key lets go of what it pressed";
  }
  platform::Settings::SetChoosingKey(false);
}

TEST_F(StandIn, AKeyChosenWhileHeldLetsGoOfWhatItPressed) {
  // The menu takes 'i' for up on its way down; the stand-in comes in before it is let go.
  platform::Settings::SetChoosingKey(true);
  key(SDLK_i, true);
  platform::Settings::SetChoosingKey(false);
  bridge.setStandIns({{'i', Key::UpArrow}});
  key(SDLK_i, false);
  EXPECT_TRUE(input.keyUp('i'));
  EXPECT_FALSE(input.key('i')) << "nothing stays held";
  key(SDLK_i, true);
  EXPECT_TRUE(input.keyDown(Key::UpArrow));
  key(SDLK_i, false);
  EXPECT_FALSE(input.key(Key::UpArrow));
}

}  // namespace
