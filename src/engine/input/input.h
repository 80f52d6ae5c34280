#pragma once
// Keys, fingers and virtual axes. The device layer (the desktop window, the headless script)
// queues what happened between frames; InputSystem latches that queue at the start of every
// frame, so every reader within one frame sees the same keys, and "went down" lasts one frame.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/system.h"

namespace engine {

class Engine;

// Key codes are plain ints so scene files can store them as numbers (a jump key of 32).
using KeyName = int;
namespace Key {
inline constexpr KeyName None = 0;
inline constexpr KeyName Backspace = 8;
inline constexpr KeyName Tab = 9;
inline constexpr KeyName Return = 13;
inline constexpr KeyName Pause = 19;  // a keyboard's Pause key, a game controller's Start
inline constexpr KeyName Escape = 27;
inline constexpr KeyName Space = 32;
inline constexpr KeyName Alpha0 = 48;  // '0' … '9' follow in order
inline constexpr KeyName A = 'a';      // letters are their lower-case character
inline constexpr KeyName D = 'd';
inline constexpr KeyName E = 'e';
inline constexpr KeyName Q = 'q';
inline constexpr KeyName S = 's';
inline constexpr KeyName W = 'w';
inline constexpr KeyName UpArrow = 273;
inline constexpr KeyName DownArrow = 274;
inline constexpr KeyName RightArrow = 275;
inline constexpr KeyName LeftArrow = 276;
inline constexpr KeyName RightShift = 303;
inline constexpr KeyName LeftShift = 304;
inline constexpr KeyName RightControl = 305;
inline constexpr KeyName LeftControl = 306;
// The phone's back key arrives as Escape.
inline constexpr KeyName Back = Escape;
}  // namespace Key

// The virtual axes a game controller's two sticks write (right and up positive, -1 to 1, 0 in
// their dead zone): the on-screen controls read them as a second thumb.
namespace ControllerAxis {
inline constexpr std::string_view MoveX = "ControllerMoveX";
inline constexpr std::string_view MoveY = "ControllerMoveY";
inline constexpr std::string_view LookX = "ControllerLookX";
inline constexpr std::string_view LookY = "ControllerLookY";
}  // namespace ControllerAxis

enum class PointerPhase { Down, Move, Up };

// One finger (or mouse) report; positions in screen pixels, origin bottom left.
struct PointerInput {
  int id = 0;
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0};
};

class InputSystem : public EngineSystem {
 public:
  // Before every other system: readers of this frame's input run after the latch.
  static constexpr int kOrder = -1000;

  explicit InputSystem(Engine& engine);
  int order() const override { return kOrder; }
  void onInput() override;

  // Device layer. Reports queued during a frame land in the next one.
  void queueKey(KeyName key, bool down);
  void queuePointer(int id, PointerPhase phase, glm::vec2 position);
  // Lifts every held key and finger (the window lost focus, the app went to the background), so
  // nothing stays stuck down while no device reports reach us.
  void queueReleaseAll();

  bool keyDown(KeyName key) const { return down_.count(key) > 0; }
  bool keyUp(KeyName key) const { return up_.count(key) > 0; }
  bool key(KeyName key) const { return held_.count(key) > 0; }
  // Every key that went down this frame.
  const std::set<KeyName>& keysDown() const { return down_; }
  // A key that went down this frame and was answered (a button took it) reads as not down to
  // every later reader of the frame: Esc that closed a panel does not also open the quit pop-up.
  void useKeyDown(KeyName key) { down_.erase(key); }
  // This frame's pointer reports, in the order they happened.
  const std::vector<PointerInput>& pointers() const { return framePointers_; }

  // Virtual axes: written by whoever owns the name (the touch pad), read by anyone.
  float axis(std::string_view name) const;
  bool hasAxis(std::string_view name) const { return axes_.find(name) != axes_.end(); }
  void setAxis(const std::string& name, float value);
  void removeAxis(std::string_view name);

 private:
  std::vector<std::pair<KeyName, bool>> queuedKeys_;
  std::vector<PointerInput> queuedPointers_;
  std::vector<PointerInput> framePointers_;
  std::map<int, glm::vec2> fingersDown_;  // as queued, for queueReleaseAll
  std::set<KeyName> held_, down_, up_;
  std::map<std::string, float, std::less<>> axes_;
};

// Game code reads the running engine's input through these. Without an input system (nothing
// queued yet) keys read as up and axes as 0.
namespace Input {
bool KeyPressed(KeyName key);
bool KeyReleased(KeyName key);
bool KeyHeld(KeyName key);
bool BackPressed();
// 0 for a name nobody has set: a scene without a touch pad simply does not turn the camera.
float Axis(std::string_view name);
void SetAxis(const std::string& name, float value);
}  // namespace Input

}  // namespace engine
