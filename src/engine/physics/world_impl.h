#pragma once
// Private state of World, shared by the files that implement it.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/trigger_tracker.h"
#include "engine/physics/types.h"
#include "engine/physics/world.h"

namespace engine::physics {

struct BodyRecord {
  BodyId id = kNoBody;
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  int layer = 0;
  bool enabled = true;
  Material material;
  glm::vec3 offset{0.f};  // shape centre relative to the body origin (Bullet holds the centre)
  // Bullet keeps raw pointers of ignored partners; we keep ids so removal can unhook both sides.
  std::set<BodyId> ignoring;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
};

inline const BodyRecord* recordOf(const btCollisionObject* object) {
  return static_cast<const BodyRecord*>(object->getUserPointer());
}

// Triggers never make broadphase pairs in the simulation (an empty mask), so they cost nothing
// in the solver; their overlaps are measured after each step instead.
inline constexpr int kTriggerGroup = 1 << 6;

// Only bodies that move are ever active here: static ones sleep from the moment they are added and
// nothing wakes them, while the others never sleep. So the per-step walks that look only at active
// bodies (refreshing bounds, keeping kinematic velocities) go over the movers alone, in the world's
// own order (the order the broadphase tree is updated in), instead of over every body of the house.
class MoverWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
  void listMover(btCollisionObject* body);
  void unlistMover(btCollisionObject* body);
  // The enabled bodies that are not static, in no set order.
  const std::vector<btCollisionObject*>& movers() const { return movers_; }

 protected:
  void saveKinematicState(btScalar timeStep) override;
  // Bullet's island pass, with the static bodies' part done once when they are added (see
  // settleStatic): they never join an island, and each step would only write the same values again.
  void calculateSimulationIslands() override;

 public:
  static void settleStatic(btCollisionObject& body);

 private:
  // Removing a body moves the world's last one into its slot, so the order is looked up each time.
  void sortMovers();
  std::vector<btCollisionObject*> movers_;  // sorted by world array index when used
};

// Bullet grows its per-step lists of contacts the first time a step holds more than any step before,
// a few allocations in that frame of play (the first time she walks into a corner). Room for a
// household's contacts is made when the world is, so that play itself does not allocate; past it
// the lists still grow.
inline constexpr int kContactRoom = 256;  // as many as the manifold pool holds

class RoomyDispatcher : public btCollisionDispatcher {
 public:
  explicit RoomyDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    m_manifoldsPtr.reserve(kContactRoom);
  }
};

class RoomySolver : public btSequentialImpulseConstraintSolver {
 public:
  RoomySolver() {
    m_tmpSolverBodyPool.reserve(kContactRoom);
    m_tmpSolverContactConstraintPool.reserve(kContactRoom);
    m_tmpSolverContactFrictionConstraintPool.reserve(kContactRoom);
    m_orderTmpConstraintPool.reserve(kContactRoom);
    m_orderFrictionConstraintPool.reserve(kContactRoom);
  }
};

struct World::Impl {
  // A scene holds a few moving bodies among static ones, so a few hundred contacts and pair
  // algorithms at once are plenty; the pools' defaults (4,096 each) cost more to allocate and clear
  // at every scene load than the whole scene's bodies. Past the pools Bullet takes memory from the heap.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  Impl();
  ~Impl();

  BodyRecord& find(BodyId id);
  const BodyRecord& find(BodyId id) const;
  void insertIntoWorld(BodyRecord& record);
  // Keep the step's lists of enabled bodies up to date: a body that went in, or one going out.
  void listEnabled(BodyRecord& record);
  void unlistEnabled(const BodyRecord& record);
  void updateTriggers();
  bool moverNear(const BodyRecord& staticTrigger) const;

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  RoomyDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  RoomySolver solver;
  MoverWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::map<BodyId, std::unique_ptr<BodyRecord>> bodies;  // ordered: deterministic walks
  BodyId nextId = 1;
  TriggerTracker triggers;
  // The enabled triggers, ascending id. (The enabled bodies that are not static, the few that can
  // start or end a static trigger's overlap, are the world's movers.)
  std::vector<BodyRecord*> enabledTriggers;
  // Buffers of the trigger pass, kept so that a step allocates nothing.
  std::vector<TriggerTracker::Pair> pairBuffer;
  std::vector<const BodyRecord*> overlapBuffer;
};

}  // namespace engine::physics
