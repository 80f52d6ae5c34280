#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/trigger_delivery.h"

namespace engine {
namespace {

using physics::BodyKind;

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
};

// Where the collider's body stands: the shape's centre, turned into the body's own axes.
Pose bodyPoseOf(const Collider& c) {
  const Transform& t = c.transform();
  return {t.TransformPoint(c.center), glm::normalize(t.rotation() * c.axisRotation())};
}

bool sameShape(const physics::Shape& a, const physics::Shape& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
         a.center == b.center;
}

physics::Material materialOf(const Collider& c) {
  physics::Material m;
  if (c.material) {
    m.dynamicFriction = c.material->dynamicFriction;
    m.staticFriction = c.material->staticFriction;
    m.combine = static_cast<physics::FrictionCombine>(c.material->frictionCombine);
  }
  return m;
}

bool sameMaterial(const physics::Material& a, const physics::Material& b) {
  return a.dynamicFriction == b.dynamicFriction && a.staticFriction == b.staticFriction && a.combine == b.combine;
}

// Which of a dynamic rigid body's colliders the simulation moves: a solid one before a trigger,
// one on the rigid body's own object before one in its children; the earlier one on a tie.
int rank(const Collider& c, const PhysicsBody& rb) { return (c.isTrigger ? 0 : 2) + (&c.node() == &rb.node() ? 1 : 0); }

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {}

PhysicsSystem::~PhysicsSystem() {
  // Colliders outliving the system (never in practice: the engine tears scenes down first) must
  // not point at a world that is gone.
  closeGaps();
  for (Collider* c : colliders_) {
    c->body_ = {};
    c->listedAt_ = -1;
  }
}

// ---------------------------------------------------------------------------------------------
// Joining and leaving.

void PhysicsSystem::add(Collider& c) {
  if (c.listedAt_ >= 0) return;
  c.listedAt_ = static_cast<long>(colliders_.size());
  colliders_.push_back(&c);
  c.body_ = {};
  // Built at once, so queries made before the next step already see it.
  const bool ignoresWereStale = ignoresDirty_;
  sync(c);
  // A collider on no rigid body pairs with none: when its new body alone made the pairs stale,
  // they are not, and a scene's thousands of static colliders need no walk of all the others each.
  if (!ignoresWereStale && !c.body_.rigidbody) ignoresDirty_ = false;
  updateIgnores();
}

void PhysicsSystem::remove(Collider& c) {
  if (c.listedAt_ < 0) return;
  colliders_[static_cast<size_t>(c.listedAt_)] = nullptr;
  c.listedAt_ = -1;
  ++holes_;
  if (holes_ * 2 > colliders_.size()) closeGaps();
  std::erase(moving_, &c);  // a trigger handler may switch one off mid-step
  dropBody(c);
  if (c.body_.rigidbody && c.body_.rigidbody->primary_ == &c) c.body_.rigidbody->primary_ = nullptr;
  c.body_ = {};
}

void PhysicsSystem::closeGaps() {
  if (holes_ == 0) return;
  std::erase(colliders_, nullptr);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->listedAt_ = static_cast<long>(i);
  holes_ = 0;
}

void PhysicsSystem::bodyJoined(PhysicsBody& rb) {
  // Static colliders below it now belong to it: they are looked at again at the next step. Those
  // not listed are made afresh when they join.
  std::vector<const Node*> below{&rb.node()};
  for (size_t i = 0; i < below.size(); ++i) {
    for (const auto& comp : below[i]->components())
      if (comp->type().isA(Collider::StaticType())) static_cast<Collider&>(*comp).body_.settled = false;
    for (const Node* child : below[i]->children()) below.push_back(child);
  }
}

void PhysicsSystem::onComponentDestroyed(Component& c) {
  if (c.type().isA(Collider::StaticType())) {
    remove(static_cast<Collider&>(c));
  } else if (c.type().isA(PhysicsBody::StaticType())) {
    // Its colliders find their new owner (or none) at the next sync.
    closeGaps();
    for (Collider* col : colliders_)
      if (col->body_.rigidbody == &c) col->body_.rigidbody = nullptr;
  }
}

physics::BodyId PhysicsSystem::bodyOf(const Collider& c) { return c.body_.id; }

Collider* PhysicsSystem::colliderOf(physics::BodyId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void PhysicsSystem::reportError(Collider& c, const std::string& what) {
  Log::Error("Physics: " + c.type().name + " on '" + c.node().path() + "': " + what);
}

// ---------------------------------------------------------------------------------------------
// Bringing one collider's body up to date.

void PhysicsSystem::sync(Collider& c) {
  Collider::BodyState& st = c.body_;
  PhysicsBody* rb = c.attachedBody();
  if (rb != st.rigidbody) {
    if (st.rigidbody && st.rigidbody->primary_ == &c) st.rigidbody->primary_ = nullptr;
    st.rigidbody = rb;
  }
  BodyKind kind = BodyKind::Static;
  Collider* displaced = nullptr;
  if (rb && rb->kinematic) {
    if (rb->primary_ == &c) rb->primary_ = nullptr;
    kind = BodyKind::Kinematic;
  } else if (rb) {
    if (rb->primary_ != &c && (!rb->primary_ || rank(c, *rb) > rank(*rb->primary_, *rb))) {
      displaced = rb->primary_;
      rb->primary_ = &c;
    }
    kind = rb->primary_ == &c ? BodyKind::Dynamic : BodyKind::Kinematic;
  }

  const physics::Shape shape = c.bodyShape(glm::abs(c.transform().lossyScale()));
  const bool dynamic = kind == BodyKind::Dynamic;
  const float mass = dynamic ? rb->mass : 0.f;
  const bool freeze = dynamic && rb->freezeRotation;
  const bool gravity = !dynamic || rb->usesGravity;
  const bool described = (st.id != physics::kNoBody || st.failed) && st.kind == kind && sameShape(st.shape, shape) &&
                         st.trigger == c.isTrigger && st.mass == mass && st.freezeRotation == freeze &&
                         st.usesGravity == gravity;
  if (!described) {
    dropBody(c);
    st.kind = kind;
    st.shape = shape;
    st.trigger = c.isTrigger;
    st.mass = mass;
    st.freezeRotation = freeze;
    st.usesGravity = gravity;
    rebuild(c);
  } else if (st.id != physics::kNoBody) {
    pushState(c);
  }
  updateRelation(c);
  // A static body stays as it is until its object moves (or the collider is marked changed); the
  // stamp is read after the pose, which brought it up to date.
  st.settled = st.kind == BodyKind::Static && !st.rigidbody;
  st.stamp = c.transform().worldStamp();
  if (displaced) sync(*displaced);
}

bool PhysicsSystem::rebuild(Collider& c) {
  Collider::BodyState& st = c.body_;
  const Pose pose = bodyPoseOf(c);
  physics::BodyDesc desc;
  desc.kind = st.kind;
  desc.shape = st.shape;
  desc.layer = c.node().layer;
  desc.isTrigger = st.trigger;
  desc.mass = st.kind == BodyKind::Dynamic ? st.mass : 1.f;
  desc.freezeRotation = st.freezeRotation;
  desc.usesGravity = st.usesGravity;
  desc.material = materialOf(c);
  desc.position = pose.position;
  desc.rotation = pose.rotation;
  try {
    st.id = world_.add(desc);
  } catch (const std::exception& e) {
    // Logged once; retried only when the description changes, so a bad scene value does not
    // flood the log every step.
    st.failed = true;
    reportError(c, e.what());
    return false;
  }
  st.failed = false;
  st.position = pose.position;
  st.rotation = pose.rotation;
  st.materialValues = desc.material;
  st.materialSeen = c.material.get();
  st.layer = desc.layer;
  byId_[st.id] = &c;
  ignoresDirty_ = true;
  if (st.kind == BodyKind::Dynamic && st.rigidbody) {
    const glm::vec3 v = st.rigidbody->velocity_;
    if (finite(v)) world_.setLinearVelocity(st.id, v);
  }
  return true;
}

void PhysicsSystem::dropBody(Collider& c) {
  Collider::BodyState& st = c.body_;
  if (st.id == physics::kNoBody) return;
  world_.remove(st.id);  // silent: the world drops the body's overlaps without exit events
  byId_.erase(st.id);
  st.id = physics::kNoBody;
  st.ignoring.clear();
  ignoresDirty_ = true;
}

void PhysicsSystem::pushState(Collider& c) {
  Collider::BodyState& st = c.body_;
  try {
    const Pose pose = bodyPoseOf(c);
    if (pose.position != st.position || pose.rotation != st.rotation) {
      world_.setPose(st.id, pose.position, pose.rotation);
      st.position = pose.position;
      st.rotation = pose.rotation;
    }
    const physics::Material m = materialOf(c);
    if (c.material.get() != st.materialSeen || !sameMaterial(m, st.materialValues)) {
      st.materialSeen = c.material.get();
      st.materialValues = m;
      world_.setMaterial(st.id, m);
    }
    if (c.node().layer != st.layer) {
      st.layer = c.node().layer;
      world_.setLayer(st.id, st.layer);
    }
  } catch (const std::exception& e) {
    reportError(c, e.what());
  }
}

void PhysicsSystem::updateRelation(Collider& c) {
  Collider::BodyState& st = c.body_;
  if (st.kind != BodyKind::Dynamic || st.id == physics::kNoBody || !st.rigidbody) return;
  // The body in its rigid body's frame, for writing the simulated pose back to that object.
  const Transform& t = st.rigidbody->transform();
  const glm::quat inv = glm::inverse(t.rotation());
  st.relPosition = inv * (st.position - t.position());
  st.relRotation = inv * st.rotation;
}

// Colliders of one rigid body are one thing: they neither collide nor make trigger pairs.
void PhysicsSystem::updateIgnores() {
  if (!ignoresDirty_) return;
  ignoresDirty_ = false;
  closeGaps();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& a = *colliders_[i];
    if (a.body_.id == physics::kNoBody || !a.body_.rigidbody) continue;
    for (size_t j = 0; j < i; ++j) {
      Collider& b = *colliders_[j];
      if (b.body_.id == physics::kNoBody || b.body_.rigidbody != a.body_.rigidbody) continue;
      auto& list = a.body_.ignoring;
      if (std::find(list.begin(), list.end(), b.body_.id) != list.end()) continue;
      world_.setIgnoreCollision(a.body_.id, b.body_.id);
      list.push_back(b.body_.id);
      b.body_.ignoring.push_back(a.body_.id);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The step.

void PhysicsSystem::onFixedStep() { step(engine_.clock().fixedDeltaTime); }

void PhysicsSystem::onSceneActivated() { world_.settleNewBodies(); }

void PhysicsSystem::applyMoves() {
  for (Collider* c : moving_) {
    PhysicsBody* rb = c->attachedBody();
    if (!rb) continue;
    if (rb->movePosition_) {
      if (finite(*rb->movePosition_)) rb->transform().setPosition(*rb->movePosition_);
      rb->movePosition_.reset();
    }
    if (rb->moveRotation_) {
      rb->transform().setRotation(*rb->moveRotation_);
      rb->moveRotation_.reset();
    }
  }
}

void PhysicsSystem::applyDrag(float dt) {
  for (Collider* c : moving_) {
    const Collider::BodyState& st = c->body_;
    if (st.kind != BodyKind::Dynamic || st.id == physics::kNoBody || !st.rigidbody) continue;
    const float drag = st.rigidbody->drag;
    if (!(drag > 0.f)) continue;
    world_.setLinearVelocity(st.id, world_.linearVelocity(st.id) * std::max(0.f, 1.f - drag * dt));
  }
}

void PhysicsSystem::pullDynamicPoses() {
  for (Collider* c : moving_) {
    Collider::BodyState& st = c->body_;
    if (st.kind != BodyKind::Dynamic || st.id == physics::kNoBody || !st.rigidbody) continue;
    const glm::vec3 p = world_.position(st.id);
    const glm::quat q = world_.rotation(st.id);
    const glm::quat rbRotation = glm::normalize(q * glm::inverse(st.relRotation));
    st.rigidbody->transform().setPositionAndRotation(p - rbRotation * st.relPosition, rbRotation);
    // Remember the pose as the transforms now give it, so only a later move by game code is pushed.
    const Pose now = bodyPoseOf(*c);
    st.position = now.position;
    st.rotation = now.rotation;
  }
}

bool PhysicsSystem::settled(const Collider& c) {
  const Collider::BodyState& st = c.body_;
  // Asked of every collider every step: the object's transform is reached inline, not by a call.
  return st.settled && st.kind == BodyKind::Static && !st.rigidbody && c.node().transform().worldStamp() == st.stamp;
}

void PhysicsSystem::step(float dt) {
  // A settled collider has no rigid body above it (one added since unsettles it), so it has no
  // move to apply, no drag and no simulated pose: the step's walks skip it altogether.
  moving_.clear();
  closeGaps();
  for (Collider* c : colliders_)
    if (!settled(*c)) moving_.push_back(c);
  applyMoves();
  // Index loop: a rebuild never adds or removes colliders, but stay safe against a resize.
  for (size_t i = 0; i < moving_.size(); ++i) sync(*moving_[i]);
  updateIgnores();
  applyDrag(dt);
  world_.step(dt);
  pullDynamicPoses();
  // The buffers are moved out while in use: a handler that steps the world again gets fresh ones.
  std::vector<physics::TriggerEvent> events = std::move(eventBuffer_);
  events.clear();
  world_.takeTriggerEvents(events);
  if (!events.empty()) deliver(events);
  eventBuffer_ = std::move(events);
}

void PhysicsSystem::deliver(const std::vector<physics::TriggerEvent>& events) {
  TriggerDelivery delivery = std::move(deliveryBuffer_);
  for (const physics::TriggerEvent& e : events) {
    // Looked up at delivery time: an earlier handler may have taken either body out of the world.
    Collider* trigger = colliderOf(e.trigger);
    Collider* other = colliderOf(e.other);
    if (!trigger || !other) continue;
    delivery.clear();
    for (auto [self, partner] : {std::pair{trigger, other}, std::pair{other, trigger}}) {
      delivery.add(self->node(), *partner);
      if (PhysicsBody* rb = self->attachedBody()) delivery.add(rb->node(), *partner);
    }
    const bool enter = e.enter;
    delivery.run([enter](Component& receiver, Component& partner) {
      auto& collider = static_cast<Collider&>(partner);
      if (enter)
        receiver.OnVolumeEnter(collider);
      else
        receiver.OnVolumeExit(collider);
    });
  }
  deliveryBuffer_ = std::move(delivery);
}

// ---------------------------------------------------------------------------------------------
// Rigid-body velocity.

glm::vec3 PhysicsSystem::velocityOf(const PhysicsBody& rb) const {
  if (rb.kinematic) return glm::vec3(0.f);
  const Collider* p = rb.primary_;
  if (p && p->body_.id != physics::kNoBody && p->body_.kind == BodyKind::Dynamic)
    return world_.linearVelocity(p->body_.id);
  return rb.velocity_;
}

void PhysicsSystem::setVelocityOf(PhysicsBody& rb, glm::vec3 v) {
  if (!finite(v)) {
    Log::Error("Physics: PhysicsBody on '" + rb.node().path() + "': velocity must be finite; ignored.");
    return;
  }
  rb.velocity_ = v;
  const Collider* p = rb.primary_;
  if (!rb.kinematic && p && p->body_.id != physics::kNoBody && p->body_.kind == BodyKind::Dynamic)
    world_.setLinearVelocity(p->body_.id, v);
}

}  // namespace engine
