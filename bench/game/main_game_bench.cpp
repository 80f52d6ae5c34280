// Loading the main game scene, and one frame of it in a level.
#include <benchmark/benchmark.h>

#include "app/component_types.h"
#include "engine/engine.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"
#include "shell/userdata.h"

namespace {

void Prepare(engine::Engine& eng, int level) {
  engine::SetLogEcho(false);
  app::RegisterComponentTypes();
  platform::SavedKeys::UseStore(platform::MakeMemoryStore());
  game::SeedFirstRun();
  platform::SavedKeys::SetInt("selected", level);
  std::string error;
  if (!eng.LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error)) std::abort();
  eng.LoadSceneByIndex(0);
}

void BM_LoadMainGame(benchmark::State& state) {
  engine::Engine eng;
  Prepare(eng, 6);
  for (auto _ : state) {
    eng.LoadScene("main game");
    benchmark::DoNotOptimize(eng.activeScene());
  }
  state.counters["objects"] = static_cast<double>(eng.activeScene()->objectCount());
}
BENCHMARK(BM_LoadMainGame)->Unit(benchmark::kMillisecond);

void BM_MainGameFrame(benchmark::State& state) {
  engine::Engine eng;
  Prepare(eng, static_cast<int>(state.range(0)));
  eng.LoadScene("main game");
  eng.Frame(1 / 60.f);
  if (auto* ok = eng.FindPath("Canvas/InstructionPanel/Card/ins_ok"))
    if (auto* b = ok->Get<engine::Button>()) b->Click();
  for (int i = 0; i < 60; ++i) eng.Frame(1 / 60.f);
  for (auto _ : state) eng.Frame(1 / 60.f);
}
BENCHMARK(BM_MainGameFrame)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
