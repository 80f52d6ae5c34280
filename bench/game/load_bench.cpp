// Loading the main game scene, beside what parsing its text takes, and loads of scenes grown to
// several times its objects: a load (with the tear-down of the scene before it) should cost what
// the scene holds, in proportion.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/parsed_files.h"
#include "game_in_play.h"

#ifdef KEL_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace {

using bench_support::GameInPlay;

std::filesystem::path mainGameFile() { return engine::Resources::AssetRoot() / "scenes" / "main_game.json"; }

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return std::move(all).str();
}

// Loads read files, so they are timed by the clock on the wall (time spent waiting for them counts).

// A replay: the scene loaded again in the same run.
void BM_LoadMainGame(benchmark::State& state) {
  GameInPlay g(6);
  g.eng.LoadScene("main game");
  const long before = bench_support::AllocationCount();
  for (auto _ : state) {
    g.eng.LoadScene("main game");
    benchmark::DoNotOptimize(g.eng.activeScene());
  }
  if (!g.eng.activeScene() || g.eng.activeScene()->name() != "main game")
    state.SkipWithError("the main game did not load");
  state.counters["objects"] = static_cast<double>(g.eng.activeScene()->objectCount());
  // Heap allocations of a load and the tear-down before it (most of what a load costs is memory).
  state.counters["allocationsPerLoad"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations());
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

#ifdef KEL_HAVE_SIMDJSON
// The reference for the two above: a fast JSON parser reading the same text, already in memory.
void BM_ParseMainGameText(benchmark::State& state) {
  const simdjson::padded_string text(readWhole(mainGameFile()));
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element doc;
    if (parser.parse(text).get(doc) != simdjson::SUCCESS) {
      state.SkipWithError("the main game's text does not parse");
      break;
    }
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMainGameText)->Unit(benchmark::kMillisecond)->UseRealTime();
#else
// Said in the run's header (and the table's ratio rows say there is no reference).
const bool kSaidNoReference = [] {
  benchmark::AddCustomContext("parse reference", "left out: built without simdjson (install libsimdjson-dev)");
  return true;
}();
#endif

// The main game with its roots copied `times - 1` more times (each copy's roots renamed, so that
// the copies' own references still name the first), written where the game finds the scene's
// navigation mesh as for the main game itself.
class ScaledScene {
 public:
  explicit ScaledScene(int times) {
    nlohmann::json doc = nlohmann::json::parse(readWhole(mainGameFile()));
    nlohmann::json& objects = doc["objects"];
    const nlohmann::json original = objects;
    for (int copy = 2; copy <= times; ++copy)
      for (nlohmann::json root : original) {
        root["name"] = root.value("name", "Node") + " " + std::to_string(copy);
        objects.push_back(std::move(root));
      }
    folder_ = std::filesystem::temp_directory_path() /
              ("kel-load-scaled-" + std::to_string(::getpid()) + "-" + std::to_string(times));
    std::filesystem::create_directories(folder_);
    std::ofstream(file(), std::ios::binary) << doc.dump(2);
    // Written long ago, as far as the loader can tell: a file written moments ago has its text
    // read and compared at every load (it may be written again within its clock's tick).
    std::filesystem::last_write_time(file(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  ~ScaledScene() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScaledScene(const ScaledScene&) = delete;
  ScaledScene& operator=(const ScaledScene&) = delete;
  std::filesystem::path file() const { return folder_ / "main_game.json"; }

 private:
  std::filesystem::path folder_;
};

// Each iteration loads the grown scene over the same scene loaded before it: a build and a
// tear-down of `times` the main game's objects.
void BM_LoadGrown(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  const ScaledScene scene(times);
  GameInPlay g(6);
  if (!g.eng.LoadSceneFile(scene.file(), "main game")) {
    state.SkipWithError("the grown scene did not load");
    return;
  }
  for (auto _ : state) {
    g.eng.LoadSceneFile(scene.file(), "main game");
    benchmark::DoNotOptimize(g.eng.activeScene());
  }
  state.counters["objects"] = static_cast<double>(g.eng.activeScene()->objectCount());
}
BENCHMARK(BM_LoadGrown)->ArgName("times")->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
