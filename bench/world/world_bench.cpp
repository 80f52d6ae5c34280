// The household world under load: one frame of the full main game while a level is played, and
// the autopilot's wall time against the game time it plays.
#include <chrono>
#include <sstream>

#include <benchmark/benchmark.h>

#include "app/headless/autopilot.h"
#include "app/headless/script_runner.h"
#include "support/game_fixture.h"

namespace {

// The fixture's set-up outside a test body.
class Game : public testing_support::GameFixture {
 public:
  void TestBody() override {}
  using GameFixture::eng;
  using GameFixture::frames;
  using GameFixture::placePersistentServices;
  using GameFixture::startLevel;
  using GameFixture::tap;
};

// Level 4 under way: the baby picked up, the arrow routing to the cot upstairs, the toddler
// crawling, the countdown running.
void BM_MainGameFrameInLevel(benchmark::State& state) {
  Game g;
  g.startLevel(4);
  g.tap("Canvas/InstructionPanel/Card/ins_ok");
  g.frames(1);
  for (auto _ : state) g.eng.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_MainGameFrameInLevel)->Unit(benchmark::kMicrosecond);

// Wall time per level played; the counter "gameSecondsPerWallSecond" is how much faster than
// real time the autopilot plays.
void BM_AutopilotLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double game = 0, wall = 0;
  for (auto _ : state) {
    Game g;
    g.placePersistentServices();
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
