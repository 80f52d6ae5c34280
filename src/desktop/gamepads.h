#pragma once
// The game controllers plugged in, through SDL's game-controller mapping (which names buttons by
// where they sit, whatever the maker printed on them): opened as they arrive, closed as they go,
// read together as one (the stick pushed furthest counts, a button held on any is held).
#include <map>

#include "desktop/pad_mapper.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace desktop {

class Gamepads {
 public:
  // Without controller support (no SDL subsystem) there are simply no controllers, after one line
  // on standard error.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Controllers arriving and leaving. True when the event was about one.
  bool handle(const SDL_Event& event);
  bool any() const { return !open_.empty(); }
  PadReading read() const;

 private:
  bool ready_ = false;
  std::map<int, SDL_GameController*> open_;  // by SDL's instance id
};

}  // namespace desktop
