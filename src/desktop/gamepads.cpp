#include "desktop/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace desktop {
namespace {

float axis(SDL_GameController* c, SDL_GameControllerAxis a) {
  return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f, -1.0f, 1.0f);
}

// SDL counts a stick's y down; the game counts it up.
glm::vec2 stick(SDL_GameController* c, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  return {axis(c, x), -axis(c, y)};
}

float reach(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

Gamepads::Gamepads() {
  // South is the lower face button on every controller, as a player's thumb finds it, not the
  // one a maker labels A.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "kelvora: no game controller support (" << SDL_GetError() << "); mouse and keyboard only\n";
    return;
  }
  ready_ = true;
  // Controllers already plugged in announce themselves as arrivals on the first poll.
}

Gamepads::~Gamepads() {
  for (auto& [id, c] : open_) SDL_GameControllerClose(c);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::handle(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (open_.count(id))
        SDL_GameControllerClose(c);  // announced twice: SDL counts the opens, one close each
      else
        open_[id] = c;
    }
    return true;
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
      SDL_GameControllerClose(it->second);
      open_.erase(it);
    }
    return true;
  }
  return e.type == SDL_CONTROLLERAXISMOTION || e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP;
}

PadReading Gamepads::read() const {
  PadReading r;
  for (const auto& [id, c] : open_) {
    const glm::vec2 left = stick(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    const glm::vec2 right = stick(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    if (reach(left) > reach(r.leftStick)) r.leftStick = left;
    if (reach(right) > reach(r.rightStick)) r.rightStick = right;
    const auto held = [c = c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    r.south = r.south || held(SDL_CONTROLLER_BUTTON_A);
    r.east = r.east || held(SDL_CONTROLLER_BUTTON_B);
    r.start = r.start || held(SDL_CONTROLLER_BUTTON_START);
    r.up = r.up || held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    r.down = r.down || held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    r.left = r.left || held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    r.right = r.right || held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  }
  return r;
}

}  // namespace desktop
