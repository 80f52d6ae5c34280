/*
 * Translates SDL events into queued engine input and changes of application state. handle turns
 * positions into bottom-up pixels before queueing them. mouseDown_ and fingers_ let pointer moves
 * and releases through only after a press, while heldAs_ makes a key's release match its press;
 * losing focus resets all three. The close, F3 and F11 flags stay set here until the owner asks
 * for them.
 */
#include "desktop/input_bridge.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/key_map.h"
#include "engine/input/input.h"
#include "platform/app/application.h"
#include "platform/settings/player_settings.h"

namespace desktop {
namespace {

constexpr int kMousePointer = 0;

// SDL counts y down from the top; the engine counts it up from the bottom.
glm::vec2 fromWindow(int x, int y, glm::ivec2 drawable, glm::vec2 scale) {
  // With a drawable 1200 high and a scale of 2, window point (100, 50) becomes (200, 1100).
  return {static_cast<float>(x) * scale.x, static_cast<float>(drawable.y) - static_cast<float>(y) * scale.y};
}

// SDL gives touches as shares of the window, so no pixel scale is needed: (0.25, 0.25) on 800 by
// 600 gives (200, 450).
glm::vec2 fromTouch(float x, float y, glm::ivec2 drawable) {
  return {x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y)};
}

}  // namespace

int InputBridge::fingerId(std::int64_t sdlFinger, bool allocate) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  // Moves and releases of a finger with no recorded press end here, such as one still down when a
  // focus loss cleared fingers_.
  if (!allocate) return -1;
  // The lowest id not held, from 1: the mouse is 0.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  // With ids 1 and 3 held, the search above stops at 2.
  fingers_[sdlFinger] = id;
  return id;
}

void InputBridge::handle(const SDL_Event& e, glm::ivec2 drawable, glm::vec2 scale) {
  using engine::PointerPhase;
  switch (e.type) {
    case SDL_QUIT:
      close_ = true;
      platform::Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Nothing may stay held while we hear no more of the devices.
        input_.queueReleaseAll();
        mouseDown_ = false;
        fingers_.clear();
        heldAs_.clear();
        focused_ = false;
        platform::Application::notifyFocus(platform::Application::Focus::Background);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
        platform::Application::notifyFocus(platform::Application::Focus::Foreground);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        close_ = true;
        platform::Application::Quit();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key repeats its key-down event; the engine gets only the first.
      if (e.key.repeat) break;
      // The window's own key: the game never hears it.
      if (e.key.keysym.sym == SDLK_F11) {
        if (e.type == SDL_KEYDOWN) fullscreenToggle_ = true;
        break;
      }
      if (e.key.keysym.sym == SDLK_F3) {
        if (e.type == SDL_KEYDOWN) overlayToggle_ = true;
        break;
      }
      engine::KeyName k = MapKey(e.key.keysym.sym);
      if (e.type == SDL_KEYDOWN) {
        // While ChoosingKey() is true the key keeps its own code, so the engine hears the key
        // really pressed and not the one it stands in for.
        if (auto it = standIns_.find(k); it != standIns_.end() && !platform::Settings::ChoosingKey()) k = it->second;
        heldAs_[e.key.keysym.sym] = k;
      } else if (auto held = heldAs_.find(e.key.keysym.sym); held != heldAs_.end()) {
        // A key lets go of what it pressed, even if the stand-ins changed while it was down.
        k = held->second;
        heldAs_.erase(held);
      }
      // A release with no entry in heldAs_, as after a focus loss, still goes out under the key's
      // own mapped code.
      if (k != engine::Key::None) input_.queueKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse event; without the first test one finger would
      // press twice, as pointer 0 and under its own id.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      mouseDown_ = true;
      input_.queuePointer(kMousePointer, PointerPhase::Down, fromWindow(e.button.x, e.button.y, drawable, scale));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input_.queuePointer(kMousePointer, PointerPhase::Move, fromWindow(e.motion.x, e.motion.y, drawable, scale));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      input_.queuePointer(kMousePointer, PointerPhase::Up, fromWindow(e.button.x, e.button.y, drawable, scale));
      break;
    case SDL_FINGERDOWN:
      input_.queuePointer(fingerId(e.tfinger.fingerId, true), PointerPhase::Down,
                          fromTouch(e.tfinger.x, e.tfinger.y, drawable));
      break;
    case SDL_FINGERMOTION:
      if (const int id = fingerId(e.tfinger.fingerId, false); id >= 0)
        input_.queuePointer(id, PointerPhase::Move, fromTouch(e.tfinger.x, e.tfinger.y, drawable));
      break;
    case SDL_FINGERUP:
      if (const int id = fingerId(e.tfinger.fingerId, false); id >= 0) {
        input_.queuePointer(id, PointerPhase::Up, fromTouch(e.tfinger.x, e.tfinger.y, drawable));
        // Forgetting the finger frees its id for the next one that lands.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    default: break;
  }
}

}  // namespace desktop
