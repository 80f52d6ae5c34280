// What the autopilot costs beside the game it plays: each level played through by the headless
// autopilot (loaded at once, as `autoplay N`), with the engine's frames and the pilot's own work
// between them timed apart, on the same frames. Counters, per frame of the main game:
//   frame_us     the engine's frame;
//   pilot_us     the pilot's look-ups and decisions before the next frame;
//   pilotShare   pilot_us / frame_us (the goal: at most 0.2, so that the autopilot's speed measures
//                the game rather than itself);
//   frames       the level's frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/headless/autopilot.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "game_in_play.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_AutopilotOverhead(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  bench_support::GameInPlay g(level);
  std::ostringstream out, err;
  app::ScriptRunner runner(g.eng, out, err);
  app::AddHeadlessVerbs(runner);
  double frameSeconds = 0, pilotSeconds = 0;
  long frames = 0;
  bool counting = false;
  const engine::Scene* scene = nullptr;
  Clock::time_point lastEnd{};
  runner.setFrameStep([&](float dt) {
    const Clock::time_point start = Clock::now();
    // Only the gaps between two frames of the same main game scene are the pilot's: the first one
    // after a load holds the load.
    const engine::Scene* now = g.eng.activeScene();
    const bool inLevel = now && now == scene && now->name() == "main game";
    if (counting && inLevel) pilotSeconds += std::chrono::duration<double>(start - lastEnd).count();
    g.eng.Frame(dt);
    lastEnd = Clock::now();
    if (inLevel) {
      frameSeconds += std::chrono::duration<double>(lastEnd - start).count();
      ++frames;
    }
    counting = true;
    scene = g.eng.activeScene();
  });
  std::string outcome;
  for (auto _ : state) {
    counting = false;
    scene = nullptr;
    outcome = app::Autoplay(runner, level).outcome;
    if (outcome != "complete") break;
  }
  if (outcome != "complete") {
    state.SkipWithError(
        ("level " + std::to_string(level) + " ended \"" + outcome + "\"; the pilot said:\n" + out.str()).c_str());
    return;
  }
  const double perFrame = 1e6 / static_cast<double>(frames);
  state.counters["frame_us"] = frameSeconds * perFrame;
  state.counters["pilot_us"] = pilotSeconds * perFrame;
  state.counters["pilotShare"] = pilotSeconds / frameSeconds;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutopilotOverhead)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace
