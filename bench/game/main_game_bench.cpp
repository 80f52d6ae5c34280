// Loading the main game scene (again, and for the first time in a run), and one frame of it while
// a level is played.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/parsed_files.h"
#include "game_in_play.h"

namespace {

using bench_support::GameInPlay;
using bench_support::kFrame;

// Loads read large scene files on several threads, so they are timed by the clock on the wall.

// A replay: the scene loaded again in the same run.
void BM_LoadMainGame(benchmark::State& state) {
  GameInPlay g(6);
  g.eng.LoadScene("main game");
  for (auto _ : state) {
    g.eng.LoadScene("main game");
    benchmark::DoNotOptimize(g.eng.activeScene());
  }
  if (!g.eng.activeScene() || g.eng.activeScene()->name() != "main game") state.SkipWithError("the main game did not load");
  state.counters["objects"] = static_cast<double>(g.eng.activeScene()->objectCount());
}
BENCHMARK(BM_LoadMainGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first load of a run: a fresh engine at the launch scene and nothing kept from earlier loads.
void BM_LoadMainGameFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::ParsedFiles::Forget();
    auto g = std::make_unique<GameInPlay>(6);
    state.ResumeTiming();
    g->eng.LoadScene("main game");
    state.PauseTiming();
    const bool loaded = g->eng.activeScene() && g->eng.activeScene()->name() == "main game";
    g.reset();
    if (!loaded) {
      state.SkipWithError("the main game did not load");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadMainGameFirst)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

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

}  // namespace
