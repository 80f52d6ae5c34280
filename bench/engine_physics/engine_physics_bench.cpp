// One physics step of a furnished house through the component layer: ~80 static colliders (floor,
// walls, furniture), 30 trigger zones, and a player capsule walking back and forth through them.
// Measures the sync of transforms into the world, the simulation, the write-back and the trigger
// delivery together.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/engine_types.h"
#include "engine/physics/physics.h"

namespace {

using engine::json;

json box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
  json c = {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}};
  if (trigger) c["isTrigger"] = true;
  return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", json::array({c})}};
}

std::string houseScene() {
  json objects = json::array({box("Floor", {0, -0.5f, 0}, {60, 1, 60})});
  for (int i = 0; i < 79; ++i) {  // walls and furniture in a grid, clear of the walking lane z = 0
    const float x = -27.f + static_cast<float>(i % 10) * 6.f;
    const float z = (i / 10) % 2 == 0 ? 4.f + static_cast<float>(i / 20) * 6.f : -4.f - static_cast<float>(i / 20) * 6.f;
    objects.push_back(box("Static" + std::to_string(i), {x, 1, z}, {1.5f, 2, 1.5f}));
  }
  for (int i = 0; i < 30; ++i)  // zones along the lane and beside it
    objects.push_back(box("Zone" + std::to_string(i), {-28.f + static_cast<float>(i) * 2.f, 1, (i % 3 - 1) * 1.5f},
                          {1.2f, 2, 1.2f}, true));
  objects.push_back(
      {{"name", "Player"},
       {"position", {-29, 0, 0}},
       {"components",
        json::array({{{"type", "PhysicsBody"}, {"mass", 60}, {"freezeRotation", true}},
                     {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.7}, {"center", {0, 0.85, 0}}}})}});
  return json{{"objects", objects}}.dump();
}

void BM_FixedStepOfFurnishedHouse(benchmark::State& state) {
  engine::RegisterEngineTypes();
  engine::SetLogEcho(false);
  engine::Engine eng;
  if (!eng.LoadSceneText(houseScene(), "bench.json", "house")) {
    state.SkipWithError("scene did not load");
    return;
  }
  auto& physics = eng.system<engine::PhysicsSystem>();
  auto* player = eng.FindPath("Player");
  auto* rb = player->Get<engine::PhysicsBody>();
  float direction = 1.f;
  for (auto _ : state) {
    const float x = player->transform().position().x;
    if (x > 28.f) direction = -1.f;
    if (x < -28.f) direction = 1.f;
    rb->setVelocity({4.f * direction, rb->velocity().y, 0.f});
    physics.step(0.02f);
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  engine::SetLogEcho(true);
}
BENCHMARK(BM_FixedStepOfFurnishedHouse);

}  // namespace
