// One physics step of a house-sized scene: ~60 static boxes (floor tiles, walls, furniture),
// the player's capsule walking with its own kinematic trigger volume, and ~30 trigger zones.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/world.h"

namespace {

using namespace engine::physics;

BodyDesc box(BodyKind kind, glm::vec3 at, glm::vec3 half, bool trigger = false) {
  BodyDesc d;
  d.kind = kind;
  d.shape.halfExtents = half;
  d.position = at;
  d.isTrigger = trigger;
  return d;
}

struct House {
  World world;
  BodyId player = kNoBody;
  BodyId volume = kNoBody;

  House() {
    for (int i = 0; i < 6; ++i) {  // floor tiles, 6 x 1
      world.add(box(BodyKind::Static, {i * 10.f - 25.f, -0.5f, 0.f}, {5.f, 0.5f, 25.f}));
    }
    for (int i = 0; i < 54; ++i) {  // walls and furniture on a grid
      const float x = static_cast<float>(i % 9) * 6.f - 24.f;
      const float z = static_cast<float>(i / 9) * 8.f - 20.f;
      world.add(box(BodyKind::Static, {x, 0.75f, z}, {1.f, 0.75f, 0.4f}));
    }
    for (int i = 0; i < 30; ++i) {
      const float x = static_cast<float>(i % 6) * 8.f - 20.f;
      const float z = static_cast<float>(i / 6) * 8.f - 16.f;
      world.add(box(BodyKind::Static, {x, 1.f, z}, {1.5f, 1.f, 1.5f}, true));
    }
    BodyDesc capsule;
    capsule.kind = BodyKind::Dynamic;
    capsule.shape.kind = Shape::Kind::Capsule;
    capsule.shape.radius = 0.3f;
    capsule.shape.height = 1.8f;
    capsule.shape.center = {0.f, 0.9f, 0.f};
    capsule.freezeRotation = true;
    capsule.position = {-20.f, 0.f, -16.f};
    player = world.add(capsule);
    volume = world.add(box(BodyKind::Kinematic, capsule.position, {0.4f, 0.9f, 0.4f}, true));
    world.setIgnoreCollision(player, volume);
  }
};

void BM_WorldStep(benchmark::State& state) {
  House house;
  World& world = house.world;
  int frame = 0;
  for (auto _ : state) {
    // Wander in a wide circle so the capsule keeps crossing zones and brushing furniture.
    const float t = static_cast<float>(frame++) * 0.02f;
    const glm::vec3 v = world.linearVelocity(house.player);
    world.setLinearVelocity(house.player, {2.f * std::cos(t * 0.3f), v.y, 2.f * std::sin(t * 0.3f)});
    world.setPose(house.volume, world.position(house.player) + glm::vec3(0.f, 0.9f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    world.step(0.02f);
    benchmark::DoNotOptimize(world.takeTriggerEvents());
  }
}
BENCHMARK(BM_WorldStep);

}  // namespace
