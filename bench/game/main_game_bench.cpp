// One frame of the main game while a level is played (its loads are timed in load_bench.cpp).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game_in_play.h"

namespace {

using bench_support::GameInPlay;
using bench_support::kFrame;

// Level 6 waits on an open dialogue (clock and controls off); level 9 runs its countdown from the
// instruction's OK, held back from running out.
void BM_MainGameFrame(benchmark::State& state) {
  GameInPlay g(static_cast<int>(state.range(0)));
  g.startLevel();
  g.frames(60);
  for (auto _ : state) g.timedFrame(state);
  g.mustStillBeInPlay(state);
  g.reportAllocations(state);
}
BENCHMARK(BM_MainGameFrame)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);

// The scene grown to `times` its objects: copies that only stand there (drawn on the desktop,
// idle headless), or static box colliders, on a grid well away from the house so that the level
// plays as before. The frame should cost what works, not what the scene holds.
enum class Extra { Passive, StaticCollider };

void Grow(GameInPlay& g, Extra kind, int times) {
  engine::Scene& scene = *g.eng.activeScene();
  const size_t base =
      kind == Extra::Passive ? scene.objectCount() : g.eng.system<engine::PhysicsSystem>().colliderCount();
  const size_t extra = base * static_cast<size_t>(times - 1);
  engine::Node* yard = g.eng.CreateObject("Yard");
  yard->transform().setPosition({500, 0, 500});
  for (size_t i = 0; i < extra; ++i) {
    engine::Node* o = g.eng.CreateObject("Copy", yard);
    o->transform().setLocalPosition({static_cast<float>(i % 64) * 3.f, 0, static_cast<float>(i / 64) * 3.f});
    o->Add<engine::MeshRenderer>();
    if (kind == Extra::StaticCollider) o->Add<engine::BoxCollider>();
  }
}

void BM_MainGameScaled(benchmark::State& state) {
  const Extra kind = static_cast<Extra>(state.range(0));
  const int times = static_cast<int>(state.range(1));
  GameInPlay g(9);
  g.startLevel();
  Grow(g, kind, times);
  g.frames(60);
  for (auto _ : state) g.timedFrame(state);
  g.mustStillBeInPlay(state);
  g.reportAllocations(state);
  state.counters["objects"] = static_cast<double>(g.eng.activeScene()->objectCount());
  state.counters["colliders"] = static_cast<double>(g.eng.system<engine::PhysicsSystem>().colliderCount());
}
BENCHMARK(BM_MainGameScaled)
    ->ArgNames({"staticColliders", "times"})
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(1, 10, 1)})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
