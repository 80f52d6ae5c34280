#include "app/headless/sighted_pilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/headless/finger.h"
#include "app/headless/script_runner.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "platform/touch/joystick.h"
#include "platform/touch/touch_pad.h"
#include "world/Arrow.h"

namespace app {

namespace {

constexpr const char* kActionButton = "Canvas/PlayButtons/babypickbtn";
constexpr const char* kEdgeMarker = "Canvas/HUD/EdgeMarker";
constexpr int kButtonRest = 60;      // frames to watch what a press did before pressing again
constexpr int kTurnRest = 6;         // frames between two drags of the view
constexpr float kTurnWhenOff = 40;   // degrees the way may lie off "up" before the view is turned
constexpr float kWalkWhenOff = 110;  // further off than this she turns on the spot first
constexpr float kEitherSide = 150;   // further off than this, either way round will do
// The touch pad turns the view by its sensitivity (60 per screen width a frame) times the
// camera's 3 degrees per unit: this many degrees per pixel dragged across a 1920-wide screen.
constexpr float kDegreesPerPixel = 60.f * 3.f / 1920.f;
constexpr float kLongestDrag = 450;  // pixels: a finger's sweep over the pad
constexpr double kStallSeconds = 1.2;
constexpr double kAsideSeconds = 0.7;
constexpr float kHeadway = 0.25f;  // the view must move this far in kStallSeconds while walking

float DegreesOffUp(glm::vec2 way) { return glm::degrees(std::atan2(way.x, way.y)); }

}  // namespace

std::optional<glm::vec2> SightedPilot::guidanceOnScreen(bool* arrowShown) const {
  if (arrowShown) *arrowShown = false;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || cam->orthographic) return std::nullopt;
  if (const game::Arrow* arrow = r_.engine().FindComponent<game::Arrow>()) {
    const engine::Transform& t = arrow->pointer()->transform();
    const float half = game::Arrow::kPointerHalfLength * t.lossyScale().z;
    const glm::vec3 tail = cam->WorldToScreen(t.position() - t.forward() * half);
    const glm::vec3 tip = cam->WorldToScreen(t.position() + t.forward() * half);
    const glm::vec2 drawn = glm::vec2(tip) - glm::vec2(tail);
    // An arrow cut by the screen's edge still reads, as long as its middle shows.
    const glm::vec2 middle = (glm::vec2(tail) + glm::vec2(tip)) * 0.5f;
    if (tail.z > 0 && tip.z > 0 && OnScreen(middle) && glm::length(drawn) > 4.f) {
      if (arrowShown) *arrowShown = true;
      return glm::normalize(drawn);
    }
  }
  // The marker on the rim: it stands on the line from the screen's centre towards the target.
  engine::Node* marker = r_.engine().FindPath(kEdgeMarker);
  if (marker && marker->shownInTree())
    if (const auto at = ScreenPointOf(*marker)) {
      const glm::vec2 way = *at - engine::Screen::size() * 0.5f;
      if (glm::length(way) > 1.f) return glm::normalize(way);
    }
  return std::nullopt;
}

void SightedPilot::act() {
  ++frame_;
  engine::Node* cam = r_.engine().FindTagged("MainCamera");
  const double now = engine::Time::time();
  if (frame_ != lastFrame_ + 1) {
    // She stood still meanwhile (reading, tapping, watching): headway counts from here.
    seenFrom_ = cam ? cam->transform().position() : glm::vec3(0);
    seenAt_ = now;
  }
  lastFrame_ = frame_;

  if (buttonRest_ > 0) --buttonRest_;
  if (turnRest_ > 0) --turnRest_;
  if (dragging_) {
    drag_.queueNext(r_.engine().system<engine::InputSystem>());
    if (drag_.done()) {
      dragging_ = false;
      turnRest_ = kTurnRest;
    }
  }
  if (buttonRest_ == 0 && !dragging_) {
    if (tap_(kActionButton)) {
      buttonRest_ = kButtonRest;
      lastFrame_ = -10;
      return;
    }
  }
  bool arrowShown = false;
  const std::optional<glm::vec2> way = guidanceOnScreen(&arrowShown);
  if (!way) {
    // Nothing to follow in view: stand and look round.
    hold({0, 0});
    following_ = "nothing";
    turnView({turnSide_, 0});
    return;
  }
  following_ = arrowShown ? "arrow" : "edge marker";
  const float off = DegreesOffUp(*way);
  if (std::abs(off) > kTurnWhenOff) turnView(*way);
  if (!arrowShown || std::abs(off) > kWalkWhenOff) {
    // The way lies behind, or only the rim marker shows it: turn to face it before walking.
    hold({0, 0});
    lastFrame_ = -10;
    return;
  }
  glm::vec2 axes = *way;
  // Against something: step aside and a little back, then try again.
  if (stalled()) axes = glm::vec2(-way->y, way->x) * aside_ - *way * 0.35f;
  const float length = glm::length(axes);
  hold(length > 1.f ? axes / length : axes);
}

bool SightedPilot::stalled() {
  const double now = engine::Time::time();
  if (asideUntil_ > now) return true;
  engine::Node* cam = r_.engine().FindTagged("MainCamera");
  const glm::vec3 seen = cam ? cam->transform().position() : glm::vec3(0);
  if (dragging_ || glm::length(seen - seenFrom_) > kHeadway) {
    seenFrom_ = seen;
    seenAt_ = now;
    return false;
  }
  if (now - seenAt_ > kStallSeconds) {
    aside_ = -aside_;
    asideUntil_ = now + kAsideSeconds;
    seenAt_ = now + kAsideSeconds;
    emit_({{"step", "sidestep"}, {"by", "sight"}});
    return true;
  }
  return false;
}

void SightedPilot::turnView(glm::vec2 way) {
  if (dragging_ || turnRest_ > 0) return;
  engine::Node* pad = nullptr;
  if (auto* p = r_.engine().FindComponent<platform::TouchPad>()) pad = &p->node();
  if (!pad) return;
  const auto from = ScreenPointOf(*pad);
  glm::vec2 at{0};
  if (!from || !WhyAFingerCannotPress(r_.engine(), *pad, pad->path(), &at).empty()) return;
  // A way nearly straight back could be turned to either side: keep turning the side already
  // chosen, or the view swings to and fro.
  float off = DegreesOffUp(way);
  if (std::abs(off) > kEitherSide && (off > 0) != (turnSide_ > 0)) off = -off;
  turnSide_ = off > 0 ? 1.f : -1.f;
  const float dx = std::clamp(off / kDegreesPerPixel, -kLongestDrag, kLongestDrag);
  glm::vec2 to = at + glm::vec2(dx, 0);
  to.x = std::clamp(to.x, 1.f, engine::Screen::width() - 1.f);
  drag_ = DragGesture(at, to);
  dragging_ = true;
  emit_({{"step", "turn"}, {"drag", std::round(to.x - at.x)}, {"following", following_}});
  drag_.queueNext(r_.engine().system<engine::InputSystem>());
}

void SightedPilot::hold(glm::vec2 axes) {
  if (auto* stick = r_.engine().FindComponent<platform::Joystick>()) stick->SetAxes(axes.x, axes.y);
}

void SightedPilot::release() {
  hold({0, 0});
  if (dragging_) {
    auto& input = r_.engine().system<engine::InputSystem>();
    while (!drag_.done()) drag_.queueNext(input);
    dragging_ = false;
  }
  lastFrame_ = -10;
}

}  // namespace app
