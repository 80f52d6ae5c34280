/*
 * Gathers key and pointer reports between frames and turns them into one frame's state. The queue
 * methods only append; onInput replays the keys in order onto the held set, which yields the down
 * and up sets, and hands over the pointer reports whole. Axes skip the queues, so a write shows at
 * the next read. The functions in Input forward to the running engine's system.
 */
#include "engine/input/input.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

InputSystem::InputSystem(Engine&) {}

void InputSystem::queueKey(KeyName key, bool down) { queuedKeys_.emplace_back(key, down); }

void InputSystem::queuePointer(int id, PointerPhase phase, glm::vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    Log::Error("Input: pointer " + std::to_string(id) + " reported at a position that is not a number; ignored.");
    return;
  }
  queuedPointers_.push_back({id, phase, position});
  // Tracked when queued, not at the latch, so queueReleaseAll also lifts a finger whose Down no
  // frame has seen yet.
  if (phase == PointerPhase::Up)
    fingersDown_.erase(id);
  else
    fingersDown_[id] = position;
}

void InputSystem::queueReleaseAll() {
  // Replaying the queue over the held keys gives the state the next latch would reach: a key
  // pressed but still queued gets a release, one whose release is already queued gets no second.
  std::set<KeyName> pressed = held_;
  for (const auto& [key, down] : queuedKeys_) {
    if (down)
      pressed.insert(key);
    else
      pressed.erase(key);
  }
  for (KeyName key : pressed) queueKey(key, false);
  // A copy, because queuePointer erases from fingersDown_ on Up and would invalidate the loop's
  // iterator.
  const auto fingers = fingersDown_;
  for (const auto& [id, position] : fingers) queuePointer(id, PointerPhase::Up, position);
}

void InputSystem::onInput() {
  down_.clear();
  up_.clear();
  // A key pressed and released between two frames still shows as down (and up) for one frame.
  for (const auto& [key, down] : queuedKeys_) {
    if (down) {
      if (held_.insert(key).second) down_.insert(key);  // held keys repeat; that is not a press
    } else if (held_.erase(key)) {
      up_.insert(key);
    }
  }
  queuedKeys_.clear();
  framePointers_ = std::move(queuedPointers_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  queuedPointers_.clear();
}

float InputSystem::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void InputSystem::setAxis(const std::string& name, float value) {
  if (!std::isfinite(value)) {
    Log::Error("Input: axis " + name + " set to a value that is not a number; kept at " + std::to_string(axis(name)) +
               ".");
    return;
  }
  axes_.insert_or_assign(name, value);
}

void InputSystem::removeAxis(std::string_view name) {
  auto it = axes_.find(name);
  if (it != axes_.end()) axes_.erase(it);
}

namespace {
const InputSystem* existing() {
  const Engine* e = Engine::current();
  return e ? e->findSystem<InputSystem>() : nullptr;
}
}  // namespace

namespace Input {
bool KeyPressed(KeyName key) {
  const InputSystem* s = existing();
  return s && s->keyDown(key);
}
bool KeyReleased(KeyName key) {
  const InputSystem* s = existing();
  return s && s->keyUp(key);
}
bool KeyHeld(KeyName key) {
  const InputSystem* s = existing();
  return s && s->key(key);
}
bool BackPressed() { return KeyPressed(Key::Back); }
float Axis(std::string_view name) {
  const InputSystem* s = existing();
  return s ? s->axis(name) : 0.0f;
}
void SetAxis(const std::string& name, float value) {
  if (Engine* e = Engine::current()) e->system<InputSystem>().setAxis(name, value);
}
}  // namespace Input

}  // namespace engine
