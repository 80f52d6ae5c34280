// The household world under load: one frame of the full main game while a level is played, and
// the autopilot's wall time against the game time it plays.
#include <chrono>
#include <sstream>

#include <benchmark/benchmark.h>

#include "app/headless/autopilot.h"
#include "app/headless/script_runner.h"
#include "game_in_play.h"

namespace {

using bench_support::GameInPlay;

// Level 4 under way: the arrow routing, the toddler crawling, the countdown running (held back
// from running out).
void BM_MainGameFrameInLevel(benchmark::State& state) {
  GameInPlay g(4);
  g.startLevel();
  g.frames(1);
  for (auto _ : state) g.timedFrame(state);
  g.mustStillBeInPlay(state);
  g.reportAllocations(state);
}
BENCHMARK(BM_MainGameFrameInLevel)->Unit(benchmark::kMicrosecond);

// Wall time per level played; the counter "gameSecondsPerWallSecond" is how much faster than
// real time the autopilot plays.
void BM_AutopilotLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double game = 0, wall = 0;
  for (auto _ : state) {
    GameInPlay g(level);
    std::ostringstream out, err;
    app::ScriptRunner runner(g.eng, out, err);
    const auto start = std::chrono::steady_clock::now();
    const app::AutopilotResult r = app::Autoplay(runner, level);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += r.gameSeconds;
    if (r.outcome != "complete") state.SkipWithError(("level ended " + r.outcome).c_str());
  }
  state.counters["gameSeconds"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
  state.counters["gameSecondsPerWallSecond"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_AutopilotLevel)->Arg(2)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
