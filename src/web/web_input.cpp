/*
 * Registers browser callbacks for touch, mouse, keyboard and focus, and turns each event into
 * entries in the engine's input queue. The callbacks get this object as their user data and
 * forward to touch(), mouse(), key() or releaseAll(). Those keep track of which touches, button
 * and keys are down, so that a move or release is queued only for something whose press was seen.
 * A true result tells the browser the event was consumed, which suppresses its default action.
 */
#include "web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/input/input.h"
#include "platform/settings/player_settings.h"
#include "web/web_canvas.h"

namespace web {
namespace {

// TouchIds hands out ids from 1, so the mouse never shares a pointer with a finger.
constexpr int kMousePointer = 0;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  return static_cast<Input*>(self)->touch(type, e);
}
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  return static_cast<Input*>(self)->mouse(type, e);
}
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  return static_cast<Input*>(self)->key(type, e);
}
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* self) {
  // Once the window has lost focus, the key-up may go to another window, and the key would stay
  // down in the game.
  static_cast<Input*>(self)->releaseAll();
  return EM_FALSE;
}

}  // namespace

Input::Input(engine::InputSystem& input, const Canvas& canvas) : input_(input), canvas_(canvas) {
  // The browser side keeps this raw pointer until the destructor clears the callbacks, so the
  // object must stay at one address. Copying is deleted for that class, which also rules out
  // moving.
  const char* c = canvas_.selector().c_str();
  emscripten_set_touchstart_callback(c, this, true, onTouch);
  emscripten_set_touchmove_callback(c, this, true, onTouch);
  emscripten_set_touchend_callback(c, this, true, onTouch);
  emscripten_set_touchcancel_callback(c, this, true, onTouch);
  emscripten_set_mousedown_callback(c, this, true, onMouse);
  // A drag that leaves the canvas still moves and ends the finger.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onBlur);
}

Input::~Input() {
  // Each registration is cleared with the same target it was made with; an event added to the
  // constructor needs its line here too. The canvas must still exist, since its selector is read.
  const char* c = canvas_.selector().c_str();
  emscripten_set_touchstart_callback(c, nullptr, true, nullptr);
  emscripten_set_touchmove_callback(c, nullptr, true, nullptr);
  emscripten_set_touchend_callback(c, nullptr, true, nullptr);
  emscripten_set_touchcancel_callback(c, nullptr, true, nullptr);
  emscripten_set_mousedown_callback(c, nullptr, true, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

void Input::releaseAll() {
  input_.queueReleaseAll();
  // The records are cleared along with the queue's release. A finger still on the glass then finds
  // no id, so its later moves and its end are ignored until it touches again. The same goes for a
  // held key: its repeats queue nothing and its key-up finds no record.
  touches_.clear();
  mouseDown_ = false;
  heldKeys_.clear();
}

bool Input::touch(int type, const void* event) {
  using engine::PointerPhase;
  const auto* e = static_cast<const EmscriptenTouchEvent*>(event);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists touches that did not change, and queueing those would repeat their last
    // phase.
    if (!t.isChanged) continue;
    const glm::vec2 at = canvas_.fromCss(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // A negative id means the table is full, so the extra finger is ignored for its whole stay.
      if (const int id = touches_.idFor(t.identifier, true); id >= 0) input_.queuePointer(id, PointerPhase::Down, at);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      if (const int id = touches_.idFor(t.identifier, false); id >= 0) input_.queuePointer(id, PointerPhase::Move, at);
    } else if (const int id = touches_.idFor(t.identifier, false); id >= 0) {
      // Both touchend and touchcancel land here, so an interrupted touch is lifted as well. The id
      // is released only after its Up is queued, and the next finger may then reuse it.
      input_.queuePointer(id, PointerPhase::Up, at);
      touches_.release(t.identifier);
    }
  }
  // Handled: no scroll, no pinch zoom, no mouse events made up from the touch (a second finger).
  return EM_TRUE;
}

bool Input::mouse(int type, const void* event) {
  using engine::PointerPhase;
  const auto* e = static_cast<const EmscriptenMouseEvent*>(event);
  // Only the left button counts. Moves are let through because their button field does not tell
  // which button is held.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  // Window events carry viewport coordinates: made the canvas's own here.
  const glm::vec2 origin = canvas_.cssOrigin();
  // With the canvas's corner at (50, 40), a click at client (150, 90) is the canvas point (100,
  // 50), which fromCss then scales and flips.
  const glm::vec2 at =
      canvas_.fromCss(static_cast<double>(e->clientX) - origin.x, static_cast<double>(e->clientY) - origin.y);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (mouseDown_) return EM_TRUE;
      mouseDown_ = true;
      input_.queuePointer(kMousePointer, PointerPhase::Down, at);
      return EM_TRUE;  // no text selection, no drag of the canvas as a picture
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Movement without the button held is not queued, as a finger has no hover either.
      if (mouseDown_) input_.queuePointer(kMousePointer, PointerPhase::Move, at);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (!mouseDown_) return EM_FALSE;
      mouseDown_ = false;
      input_.queuePointer(kMousePointer, PointerPhase::Up, at);
      return EM_FALSE;
    default: return EM_FALSE;
  }
}

bool Input::key(int type, const void* event) {
  const auto* e = static_cast<const EmscriptenKeyboardEvent*>(event);
  // The browser's own shortcuts stay the browser's.
  if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
  if (std::strcmp(e->key, "F3") == 0) {
    // Holding F3 repeats its key-down, and without the repeat check the overlay would flicker. Its
    // key-up is consumed too but changes nothing.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) overlayToggle_ = true;
    return EM_TRUE;
  }
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  auto& held = heldKeys_;
  engine::KeyName k = engine::Key::None;
  if (down) {
    k = MapWebKey(e->key, e->code);
    if (k == engine::Key::None) return EM_FALSE;
    if (e->repeat) return EM_TRUE;  // held, not pressed again (and no page scroll meanwhile)
    // While the player is choosing a key, the pressed key itself is queued, not the one it stands
    // in for.
    if (auto it = standIns_.find(k); it != standIns_.end() && !platform::Settings::ChoosingKey()) k = it->second;
    held[e->code] = k;
  } else if (auto it = held.find(e->code); it != held.end()) {
    k = it->second;
    held.erase(it);
  } else {
    // The press was never recorded, or releaseAll() has already let it go.
    return EM_FALSE;
  }
  input_.queueKey(k, down);
  return EM_TRUE;
}

}  // namespace web
