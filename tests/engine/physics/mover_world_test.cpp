// The world walks only its moving bodies where Bullet walks every body each step; the motion must
// come out bit for bit the same, through bodies added, moved by hand and taken out mid-run.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/physics/world_impl.h"

namespace physics_test {
namespace {

using engine::physics::MoverWorld;

enum class Kind { Static, Kinematic, Dynamic };

// Bit for bit, so a -0 against a 0 shows too; the unused fourth lane of Bullet's vectors is left out.
bool SameBits(const btVector3& a, const btVector3& b) {
  using Bits = std::conditional_t<sizeof(btScalar) == 4, std::uint32_t, std::uint64_t>;
  for (int i = 0; i < 3; ++i)
    if (std::bit_cast<Bits>(a[i]) != std::bit_cast<Bits>(b[i])) return false;
  return true;
}

bool SameBits(const btTransform& a, const btTransform& b) {
  for (int row = 0; row < 3; ++row)
    if (!SameBits(a.getBasis()[row], b.getBasis()[row])) return false;
  return SameBits(a.getOrigin(), b.getOrigin());
}

// What is compared of a body after a step. Island tag and companion id are Bullet's own
// bookkeeping, so a difference in how bodies are grouped shows even while the motion still agrees.
struct Sample {
  btTransform pose;
  btVector3 velocity;
  int island;
  int companion;
};

// One scripted run, built twice with only the world type differing. Bodies are added in the same
// order and get the same pushes at the same steps, so index i means the same body in both scenes.
template <typename DynamicsWorld>
class Scene {
 public:
  Scene() {
    // Bullet then refreshes the bounds of active bodies only and leaves sleeping ones, such as the
    // tiles, as they were.
    world_.setForceUpdateAllAabbs(false);
    // Tiles are 2 wide and 2 apart, so they meet edge to edge. Tile 13 is row 2, column 1 and
    // lands at (2, -0.8, 4).
    for (int i = 0; i < 24; ++i) {
      const int row = i / 6, column = i % 6;  // six tiles a row, each row a step higher
      add(&floorTile_, Kind::Static, btVector3(column * 2.f, row * 0.1f - 1.f, row * 2.f));
    }
    // Close enough to land on each other: islands of several bodies form and split.
    for (int i = 0; i < 8; ++i)
      add(i % 2 ? static_cast<btCollisionShape*>(&capsule_) : &ball_, Kind::Dynamic,
          btVector3(2.f + (i % 3) * 0.5f, 1.f + i * 0.9f, 2.f + (i % 2) * 0.4f));
    pusher_ = add(&floorTile_, Kind::Kinematic, btVector3(1.f, -0.6f, 2.f));
  }
  // The world holds plain pointers and bodies_ is destroyed before it, so bodies are taken out
  // first. Those removed during the run are passed over.
  ~Scene() {
    for (auto& body : bodies_)
      if (body->isInWorld()) world_.removeRigidBody(body.get());
  }

  // Changes by hand come first, then the step, then the samples. Removed bodies stay in bodies_
  // and are still sampled, which keeps the indices of the two scenes in line.
  std::vector<Sample> step(int k) {
    btTransform t = pusher_->getWorldTransform();
    t.setOrigin(btVector3(1.f + k * 0.02f, -0.6f, 2.f));
    pusher_->setWorldTransform(t);
    // The pick goes round all dynamic bodies, including one already taken out; both scenes nudge
    // it alike.
    btRigidBody& nudged = *dynamic_[k % dynamic_.size()];
    nudged.setLinearVelocity(nudged.getLinearVelocity() + btVector3(0.3f, 0.f, -0.2f));
    if (k == 120) remove(*dynamic_[1]);
    if (k == 160) remove(*bodies_[3]);
    if (k == 200) add(&ball_, Kind::Dynamic, btVector3(3.f, 3.f, 3.f));
    // With 0 substeps Bullet advances by exactly the time given, carrying no remainder over and
    // interpolating no poses.
    world_.stepSimulation(1 / 50.f, 0, 1 / 50.f);
    world_.updateAabbs();
    std::vector<Sample> samples;
    for (auto& body : bodies_)
      samples.push_back(
          {body->getWorldTransform(), body->getLinearVelocity(), body->getIslandTag(), body->getCompanionId()});
    return samples;
  }

 private:
  static constexpr bool kMovers = std::is_same_v<DynamicsWorld, MoverWorld>;

  btRigidBody* add(btCollisionShape* shape, Kind kind, btVector3 at) {
    // Mass 0 is what makes a body static to Bullet; a kinematic one needs its flag as well.
    const btScalar mass = kind == Kind::Dynamic ? 2 : 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    if (kind == Kind::Kinematic)
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    btTransform t;
    t.setIdentity();
    t.setOrigin(at);
    // The pose has to be set before the body is added, as its first bounds are taken from it then.
    body->setWorldTransform(t);
    world_.addRigidBody(body.get());
    // This has to follow addRigidBody, which puts bodies of mass 0 to sleep, the kinematic pusher
    // among them.
    if (kind != Kind::Static) body->forceActivationState(DISABLE_DEACTIVATION);
    // Bullet's own world has no listMover, so the call may be compiled for MoverWorld alone.
    if constexpr (kMovers) {
      if (kind == Kind::Static)
        MoverWorld::settleStatic(*body);
      else
        world_.listMover(body.get());
    }
    if (kind == Kind::Dynamic) dynamic_.push_back(body.get());
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
  }
  void remove(btRigidBody& body) {
    world_.removeRigidBody(&body);
    if constexpr (kMovers) world_.unlistMover(&body);
  }

  // Order matters: the world is built from the four members above it and, as members go in
  // reverse, is destroyed before them.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  DynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btBoxShape floorTile_{btVector3(1.f, 0.2f, 1.f)};
  btCapsuleShape capsule_{0.3f, 1.f};
  btSphereShape ball_{0.4f};
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> dynamic_;
  btRigidBody* pusher_ = nullptr;
};

TEST(MoverWorld, StepsExactlyAsBulletsOwnWorld) {
  Scene<btDiscreteDynamicsWorld> reference;
  Scene<MoverWorld> movers;
  bool islandOfSeveral = false;
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    const std::vector<Sample> want = reference.step(k);
    const std::vector<Sample> got = movers.step(k);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      // The first difference ends the test, since every later step would start from it and differ
      // too.
      ASSERT_TRUE(SameBits(got[i].pose, want[i].pose)) << "body " << i;
      ASSERT_TRUE(SameBits(got[i].velocity, want[i].velocity)) << "body " << i;
      ASSERT_EQ(got[i].island, want[i].island) << "body " << i;
      ASSERT_EQ(got[i].companion, want[i].companion) << "body " << i;
      // Static and kinematic bodies carry a negative tag, so only two moving bodies sharing an
      // island count. Without such a pair the run would not have tried grouping at all.
      for (size_t j = 0; j < i; ++j) islandOfSeveral |= want[i].island >= 0 && want[i].island == want[j].island;
    }
  }
  EXPECT_TRUE(islandOfSeveral) << "the scene should make bodies rest on each other";
}

}  // namespace
}  // namespace physics_test
