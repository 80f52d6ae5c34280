/*
 * Mirrors each listed 2D collider as a body in a flat world and turns that world's overlap events
 * into enter and exit calls on components. A step syncs every collider, steps the world, then
 * delivers the events it took. Each collider's body_ caches what was last handed to the world, so
 * sync can choose between rebuilding, moving and leaving alone, while byId_ leads from an event's
 * ids back to colliders.
 */
#include "engine/physics/physics2d_system.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/trigger_delivery.h"

namespace engine {
namespace {

bool sameShape(const physics::Shape2D& a, const physics::Shape2D& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.center == b.center;
}

struct Placement {
  glm::vec2 position;
  float angle;
  glm::vec2 scale;
};

Placement placementOf(const Collider2D& c) {
  const Transform& t = c.transform();
  const glm::vec3 p = t.position();
  const glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);  // the turn about z, whatever else it holds
  const glm::vec3 s = t.lossyScale();
  // A quarter turn about z sends the x axis to (0, 1, 0), and atan2(1, 0) gives pi/2.
  return {glm::vec2(p.x, p.y), std::atan2(x.y, x.x), glm::vec2(s.x, s.y)};
}

}  // namespace

Physics2DSystem::~Physics2DSystem() {
  for (Collider2D* c : colliders_) c->body_ = {};
}

void Physics2DSystem::add(Collider2D& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
  colliders_.push_back(&c);
  // Cleared before sync, so state left from earlier cannot pass for an up-to-date body.
  c.body_ = {};
  sync(c);
}

void Physics2DSystem::remove(Collider2D& c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &c);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  // Must come before body_ is cleared, since drop needs the id to find the world body and the map
  // entry.
  drop(c);
  c.body_ = {};
}

void Physics2DSystem::onComponentDestroyed(Component& c) {
  if (c.type().isA(Collider2D::StaticType())) remove(static_cast<Collider2D&>(c));
}

Collider2D* Physics2DSystem::colliderOf(physics::BodyId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void Physics2DSystem::drop(Collider2D& c) {
  if (c.body_.id == physics::kNoBody) return;
  world_.remove(c.body_.id);  // silent, like a hidden 3D zone
  byId_.erase(c.body_.id);
  c.body_.id = physics::kNoBody;
}

void Physics2DSystem::sync(Collider2D& c) {
  Collider2D::BodyState& st = c.body_;
  const physics::Shape2D shape = c.shape2D();
  const Placement at = placementOf(c);
  // A failed build counts as described too: it is logged once and tried again only when shape,
  // scale or trigger flag changes, not when the object merely moves.
  const bool described = (st.id != physics::kNoBody || st.failed) && sameShape(st.shape, shape) &&
                         st.scale == at.scale && st.trigger == c.isTrigger;
  try {
    if (!described) {
      drop(c);
      st.shape = shape;
      st.scale = at.scale;
      // The description given to the world carries no trigger flag; deliver filters pairs by it
      // instead.
      st.trigger = c.isTrigger;
      st.failed = true;  // until the add below succeeds
      physics::Body2DDesc desc;
      desc.shape = shape;
      desc.position = at.position;
      desc.angle = at.angle;
      desc.scale = at.scale;
      st.id = world_.add(desc);
      st.failed = false;
      st.position = at.position;
      st.angle = at.angle;
      byId_[st.id] = &c;
    } else if (st.id != physics::kNoBody && (at.position != st.position || at.angle != st.angle)) {
      // A plain move keeps the body and its id.
      world_.setPose(st.id, at.position, at.angle);
      st.position = at.position;
      st.angle = at.angle;
    }
  } catch (const std::exception& e) {
    Log::Error("Physics2D: " + c.type().name + " on '" + c.node().path() + "': " + e.what());
  }
}

void Physics2DSystem::step() {
  for (size_t i = 0; i < colliders_.size(); ++i) sync(*colliders_[i]);
  world_.step();
  deliver(world_.takeTriggerEvents());
}

void Physics2DSystem::deliver(const std::vector<physics::TriggerEvent>& events) {
  for (const physics::TriggerEvent& e : events) {
    // Looked up for each event, because an earlier handler may have removed either collider, which
    // then yields null and skips the pair.
    Collider2D* a = colliderOf(e.trigger);
    Collider2D* b = colliderOf(e.other);
    if (!a || !b || !(a->isTrigger || b->isTrigger)) continue;
    TriggerDelivery delivery;
    // Each side's object is told about the other's collider, so the cast below holds.
    delivery.add(a->node(), *b);
    delivery.add(b->node(), *a);
    const bool enter = e.enter;
    delivery.run([enter](Component& receiver, Component& partner) {
      auto& collider = static_cast<Collider2D&>(partner);
      if (enter)
        receiver.OnFlatVolumeEnter(collider);
      else
        receiver.OnFlatVolumeExit(collider);
    });
  }
}

}  // namespace engine
