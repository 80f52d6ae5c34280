/*
 * Keeps a Bullet world and a table of body records in step, and is addressed from outside by body
 * id. Adding or enabling a body puts it into Bullet and into the lists of triggers and movers;
 * removing or disabling takes it out of both. A step advances Bullet once, refreshes the bounds of
 * the movers and then tests the triggers, whose overlaps the tracker turns into events to be taken
 * later. Bullet's per-step passes are replaced by ones that walk only the movers, so static bodies
 * cost them nothing.
 */
#include "engine/physics/world.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_shape.h"
#include "engine/physics/friction_callback.h"
#include "engine/physics/overlap_query.h"
#include "engine/physics/validate.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {
namespace {

// Bullet's transform sits at the shape's centre, not at the body's origin, so the offset is turned
// with the body and added. With position (5, 0, 0), offset (0, 1, 0) and a quarter turn about +z,
// the centre is at (4, 0, 0).
btTransform centreTransform(const BodyRecord& record, glm::vec3 position, glm::quat rotation) {
  return btTransform(toBt(rotation), toBt(position + rotation * record.offset));
}

std::unique_ptr<btRigidBody> makeBody(const BodyDesc& desc, btCollisionShape& shape) {
  const bool dynamic = desc.kind == BodyKind::Dynamic;
  // Bullet takes a mass of 0 to mean a body that forces cannot move.
  const btScalar mass = dynamic ? desc.mass : 0;
  btVector3 inertia(0, 0, 0);
  // Inertia left at zero gives an inverse inertia of zero, so torques do not turn the body.
  if (dynamic && !desc.freezeRotation) shape.calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
  info.m_friction = desc.material.dynamicFriction;
  auto body = std::make_unique<btRigidBody>(info);
  if (dynamic && desc.freezeRotation) body->setAngularFactor(btVector3(0, 0, 0));

  int flags = body->getCollisionFlags();
  if (desc.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // A trigger must not push anything. Solid bodies get the flag that makes Bullet call the contact
  // callback set up by `installFrictionCallback`.
  if (desc.isTrigger)
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  else
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  body->setCollisionFlags(flags);

  if (dynamic) {
    // Fast bodies (a running player is ~0.1 m per step) must not tunnel through thin walls.
    btVector3 aabbMin, aabbMax;
    shape.getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    const btVector3 extent = aabbMax - aabbMin;
    const btScalar smallest = extent[extent.minAxis()];
    // The swept test starts once a step's motion exceeds half the thinnest side, and its sphere
    // stays inside the shape: a thinnest side of 0.6 gives a threshold of 0.3 and a radius of
    // 0.24.
    body->setCcdMotionThreshold(smallest * btScalar(0.5));
    body->setCcdSweptSphereRadius(smallest * btScalar(0.4));
  }
  if (dynamic && !desc.usesGravity) {
    // Without the flag, adding the body to the world or changing the world's gravity would
    // overwrite the zero set on the next line.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  return body;
}

[[noreturn]] void unknownBody(BodyId id) { throw std::out_of_range("physics: no body with id " + std::to_string(id)); }

}  // namespace

World::Impl::Impl() {
  installFrictionCallback();
  world.setGravity(btVector3(0, btScalar(-9.81), 0));
  // Static bodies never move by themselves; teleports refresh their bounds explicitly.
  world.setForceUpdateAllAabbs(false);
}

World::Impl::~Impl() {
  // Bullet's world holds raw pointers to the bodies, so they leave it before the records that own
  // them are freed. Disabled ones are already out.
  for (auto& [id, record] : bodies) {
    if (record->enabled) world.removeRigidBody(record->body.get());
  }
}

BodyRecord& World::Impl::find(BodyId id) {
  auto it = bodies.find(id);
  if (it == bodies.end()) unknownBody(id);
  return *it->second;
}

const BodyRecord& World::Impl::find(BodyId id) const {
  auto it = bodies.find(id);
  if (it == bodies.end()) unknownBody(id);
  return *it->second;
}

void World::Impl::insertIntoWorld(BodyRecord& record) {
  btRigidBody* body = record.body.get();
  if (record.trigger) {
    // With a mask of 0, Bullet's default filter makes no pairs for a trigger; `updateTriggers`
    // finds its overlaps instead.
    world.addRigidBody(body, kTriggerGroup, 0);
  } else {
    world.addRigidBody(body);
  }
  // Sleeping would make a resting body's wake-up depend on history; a household has few movers.
  if (record.kind != BodyKind::Static) body->forceActivationState(DISABLE_DEACTIVATION);
  listEnabled(record);
}

namespace {

void insertById(std::vector<BodyRecord*>& list, BodyRecord& record) {
  // Keeps the list ascending by id, so triggers are tested in the same order whatever order they
  // were enabled in. A record already listed is not added twice.
  const auto at =
      std::lower_bound(list.begin(), list.end(), record.id, [](const BodyRecord* r, BodyId id) { return r->id < id; });
  if (at == list.end() || *at != &record) list.insert(at, &record);
}

}  // namespace

void World::Impl::listEnabled(BodyRecord& record) {
  if (record.trigger) insertById(enabledTriggers, record);
  if (record.kind != BodyKind::Static) {
    world.listMover(record.body.get());
  } else {
    MoverWorld::settleStatic(*record.body);
  }
}

// Erasing something that is not listed does nothing, so `remove` may call this for a disabled body
// too.
void World::Impl::unlistEnabled(const BodyRecord& record) {
  std::erase(enabledTriggers, &record);
  world.unlistMover(record.body.get());
}

void MoverWorld::listMover(btCollisionObject* body) {
  if (std::find(movers_.begin(), movers_.end(), body) == movers_.end()) movers_.push_back(body);
}

void MoverWorld::unlistMover(btCollisionObject* body) { std::erase(movers_, body); }

void MoverWorld::sortMovers() {
  // Bullet fills the gap of a removed object with its last one, which changes that object's index.
  // The order therefore has to be restored before each pass that relies on it.
  std::sort(movers_.begin(), movers_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
}

void MoverWorld::updateAabbs() {
  sortMovers();
  for (btCollisionObject* body : movers_)
    if (body->isActive()) updateSingleAabb(body);
}

// Static bodies are absent from the loops of `calculateSimulationIslands`, so they get once, on
// insertion, the values that a kinematic mover ends up with there.
void MoverWorld::settleStatic(btCollisionObject& body) {
  body.setIslandTag(-1);
  body.setCompanionId(-2);
  body.setHitFraction(1);
}

// Groups dynamic bodies that touch or are joined into islands, which Bullet solves separately. Say
// A, B and C are numbered 0, 1 and 2: a contact between A and B unites 0 and 1, so those two end
// with the same tag while C keeps 2.
void MoverWorld::calculateSimulationIslands() {
  sortMovers();
  btSimulationIslandManager& islands = *getSimulationIslandManager();
  btUnionFind& unions = islands.getUnionFind();
  // Dynamic bodies are numbered in world order, as Bullet numbers them.
  int count = 0;
  for (btCollisionObject* body : movers_) {
    if (!body->isStaticOrKinematicObject()) body->setIslandTag(count++);
    body->setCompanionId(-1);
    body->setHitFraction(1);
  }
  islands.initUnionFind(count);
  islands.findUnions(getDispatcher(), this);
  // Static and kinematic bodies do not join islands: two crates on one floor stay apart. Their tag
  // is also no valid index into the union table.
  const auto merges = [](const btCollisionObject* body) { return body && !body->isStaticOrKinematicObject(); };
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
    const btPersistentManifold* manifold = m_predictiveManifolds[i];
    if (merges(manifold->getBody0()) && merges(manifold->getBody1()))
      unions.unite(manifold->getBody0()->getIslandTag(), manifold->getBody1()->getIslandTag());
  }
  for (int i = 0; i < m_constraints.size(); ++i) {
    const btTypedConstraint* constraint = m_constraints[i];
    if (constraint->isEnabled() && merges(&constraint->getRigidBodyA()) && merges(&constraint->getRigidBodyB()))
      unions.unite(constraint->getRigidBodyA().getIslandTag(), constraint->getRigidBodyB().getIslandTag());
  }
  // The count must repeat the numbering of the first loop, so both loops need the same order and
  // the same test for skipping.
  int index = 0;
  for (btCollisionObject* body : movers_) {
    if (!body->isStaticOrKinematicObject()) {
      body->setIslandTag(unions.find(index));
      // Bullet's island builder reads this field as the body's place in the world's object array.
      // A body numbered 1 here but at index 7 in the world stores 7.
      unions.getElement(index).m_sz = body->getWorldArrayIndex();
      body->setCompanionId(-1);
      ++index;
    } else {
      body->setIslandTag(-1);
      body->setCompanionId(-2);
    }
  }
}

void MoverWorld::saveKinematicState(btScalar timeStep) {
  sortMovers();
  for (btCollisionObject* object : movers_) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

// A static trigger pairs only with bodies that are not static, and Bullet's contact test looks only
// at bodies whose broadphase box meets the probe's own box: with no such body near, it would find
// nothing, so it is not asked. Most zones of a house are far from the player most of the time.
bool World::Impl::moverNear(const BodyRecord& staticTrigger) const {
  const btCollisionObject& probe = *staticTrigger.body;
  btVector3 low, high;
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), low, high);
  const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
  for (const btCollisionObject* mover : world.movers()) {
    const auto* proxy = static_cast<const btDbvtProxy*>(mover->getBroadphaseHandle());
    // The tree's volume may be larger than the body's real bounds. A false yes costs one exact
    // test, while a false no would lose an overlap.
    if (mover != &probe && proxy && proxy->leaf && Intersect(proxy->leaf->volume, box)) return true;
  }
  return false;
}

void World::Impl::updateTriggers() {
  // The last `update` left stale pairs in this buffer.
  pairBuffer.clear();
  for (const BodyRecord* record : enabledTriggers) {
    const BodyRecord& trigger = *record;
    if (trigger.kind == BodyKind::Static && !moverNear(trigger)) continue;
    const auto accept = [&trigger](const BodyRecord& other) {
      return trigger.kind != BodyKind::Static || other.kind != BodyKind::Static;
    };
    overlapping(world, *trigger.body, accept, overlapBuffer);
    for (const BodyRecord* other : overlapBuffer) {
      if (other->trigger) {
        // Two triggers can find each other, 3 seeing 7 and 7 seeing 3. Both give (3, 7), and the
        // tracker drops the repeat.
        pairBuffer.emplace_back(std::min(trigger.id, other->id), std::max(trigger.id, other->id));
      } else {
        pairBuffer.emplace_back(trigger.id, other->id);
      }
    }
  }
  triggers.update(pairBuffer);
}

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

BodyId World::add(const BodyDesc& desc) {
  validateBodyDesc(desc);
  auto record = std::make_unique<BodyRecord>();
  record->id = impl_->nextId;
  record->kind = desc.kind;
  record->trigger = desc.isTrigger;
  record->layer = desc.layer;
  record->material = desc.material;
  BuiltShape built = buildShape(desc.shape, desc.scale);
  record->offset = built.offset;
  record->shape = std::move(built.shape);
  record->body = makeBody(desc, *record->shape);
  // The record lives on the heap, so this pointer stays good when its owner is moved into the
  // table below.
  record->body->setUserPointer(record.get());
  record->body->setUserIndex(static_cast<int>(record->id));
  record->body->setWorldTransform(centreTransform(*record, desc.position, requireRotation(desc.rotation, "rotation")));
  record->body->setInterpolationWorldTransform(record->body->getWorldTransform());

  BodyRecord& stored = *impl_->bodies.emplace(record->id, std::move(record)).first->second;
  // Ids only count up and `remove` gives none back, so an old id does not come to mean a newer
  // body.
  ++impl_->nextId;
  impl_->insertIntoWorld(stored);
  return stored.id;
}

bool World::remove(BodyId id) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end()) return false;
  BodyRecord& record = *it->second;
  if (record.enabled) impl_->world.removeRigidBody(record.body.get());
  impl_->unlistEnabled(record);
  // Partners hold this body's address in their ignore lists, so they must drop it before the
  // record is erased. The loop edits only the partners' sets, since a body is never its own
  // partner.
  for (BodyId partner : record.ignoring) {
    BodyRecord& other = impl_->find(partner);
    other.body->setIgnoreCollisionCheck(record.body.get(), false);
    other.ignoring.erase(id);
  }
  impl_->triggers.forget(id);
  impl_->bodies.erase(it);
  return true;
}

bool World::contains(BodyId id) const { return impl_->bodies.count(id) != 0; }

void World::setEnabled(BodyId id, bool enabled) {
  BodyRecord& record = impl_->find(id);
  // Enabling twice would add the same body to Bullet twice.
  if (record.enabled == enabled) return;
  record.enabled = enabled;
  if (enabled) {
    impl_->insertIntoWorld(record);
  } else {
    impl_->world.removeRigidBody(record.body.get());
    impl_->unlistEnabled(record);
    impl_->triggers.forget(id);
  }
}

bool World::enabled(BodyId id) const { return impl_->find(id).enabled; }

void World::setIgnoreCollision(BodyId a, BodyId b, bool ignore) {
  BodyRecord& first = impl_->find(a);
  BodyRecord& second = impl_->find(b);
  // Ignoring is stored on both sides, so looking at one side tells the state of the pair.
  if (&first == &second || (first.ignoring.count(b) != 0) == ignore) return;
  for (auto [self, partner] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
    self->body->setIgnoreCollisionCheck(partner->body.get(), ignore);
    if (ignore)
      self->ignoring.insert(partner->id);
    else
      self->ignoring.erase(partner->id);
  }
  if (ignore && first.enabled && second.enabled) {
    // Dropping the pair's cached contacts keeps the two from pushing apart one last time.
    impl_->world.getPairCache()->removeOverlappingPair(
        first.body->getBroadphaseHandle(), second.body->getBroadphaseHandle(), impl_->world.getDispatcher());
  }
}

void World::setPose(BodyId id, glm::vec3 position, glm::quat rotation) {
  requireFinite(position, "position");
  const glm::quat unit = requireRotation(rotation, "rotation");
  BodyRecord& record = impl_->find(id);
  btRigidBody& body = *record.body;
  const btTransform transform = centreTransform(record, position, unit);
  body.setWorldTransform(transform);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms; moving
  // both makes a teleport carry no speed.
  body.setInterpolationWorldTransform(transform);
  if (record.kind == BodyKind::Dynamic) body.updateInertiaTensor();
  // A disabled body has no broadphase entry to refresh; its bounds are computed when it is
  // inserted again.
  if (record.enabled) impl_->world.updateSingleAabb(&body);
}

glm::vec3 World::position(BodyId id) const {
  const BodyRecord& record = impl_->find(id);
  const btTransform& transform = record.body->getWorldTransform();
  // Undoes `centreTransform`: a centre at (4, 0, 0) with a turned offset of (-1, 0, 0) gives back
  // (5, 0, 0).
  return toGlm(transform.getOrigin()) - toGlm(transform.getRotation()) * record.offset;
}

glm::quat World::rotation(BodyId id) const { return toGlm(impl_->find(id).body->getWorldTransform().getRotation()); }

void World::setLinearVelocity(BodyId id, glm::vec3 velocity) {
  requireFinite(velocity, "velocity");
  BodyRecord& record = impl_->find(id);
  // Other kinds ignore the call without an error, though a bad vector or an unknown id still
  // throws.
  if (record.kind != BodyKind::Dynamic) return;
  record.body->setLinearVelocity(toBt(velocity));
}

glm::vec3 World::linearVelocity(BodyId id) const {
  const BodyRecord& record = impl_->find(id);
  if (record.kind != BodyKind::Dynamic) return glm::vec3(0.f);
  return toGlm(record.body->getLinearVelocity());
}

void World::setMaterial(BodyId id, const Material& material) {
  validateMaterial(material);
  BodyRecord& record = impl_->find(id);
  record.material = material;
  // Bullet has room for one friction value; the full material stays in the record.
  record.body->setFriction(material.dynamicFriction);
}

void World::setLayer(BodyId id, int layer) {
  requireLayer(layer, "layer");
  // Insertion passes no layer to Bullet, so a change needs no re-adding.
  impl_->find(id).layer = layer;
}

int World::layer(BodyId id) const { return impl_->find(id).layer; }

void World::setGravity(glm::vec3 gravity) {
  requireFinite(gravity, "gravity");
  impl_->world.setGravity(toBt(gravity));
}

glm::vec3 World::gravity() const { return toGlm(impl_->world.getGravity()); }

void World::step(float dt) {
  requirePositive(dt, "step dt");
  // maxSubSteps 0: Bullet takes exactly one step of dt, with no accumulator carried over.
  impl_->world.stepSimulation(dt, 0, dt);
  // Bullet refreshes bounds before its collision pass, not after moving the bodies; queries and
  // trigger tests made now need the bounds of the poses just computed.
  impl_->world.updateAabbs();
  impl_->updateTriggers();
}

void World::settleNewBodies() {
  // Each pass advances the broadphase by one stage, and a full round moves bodies that have stayed
  // put from the tree of recent movers to the resting one.
  for (int pass = 0; pass < btDbvtBroadphase::STAGECOUNT; ++pass)
    impl_->broadphase.calculateOverlappingPairs(&impl_->dispatcher);
}

std::vector<TriggerEvent> World::takeTriggerEvents() { return impl_->triggers.take(); }

void World::takeTriggerEvents(std::vector<TriggerEvent>& into) { impl_->triggers.takeInto(into); }

}  // namespace engine::physics
