#pragma once
// The game for benchmarks, without any test framework: a fresh engine with every component type,
// an in-memory store, a data folder of its own, the build's scene list and the launch scene; then
// a level of the main game started and held in play for as long as a benchmark runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "allocation_count.h"
#include "app/component_types.h"
#include "engine/engine.h"
#include "game/gamemanager.h"
#include "platform/app/application.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"
#include "shell/userdata.h"

namespace bench_support {

constexpr float kFrame = 1 / 60.f;

class GameInPlay {
 public:
  // The launch scene loaded, level `level` chosen.
  explicit GameInPlay(int level) {
    engine::SetLogEcho(false);
    app::RegisterComponentTypes();
    char pattern[] = "/tmp/kel-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dataDir_ = pattern;
    platform::Application::setDataFolder(dataDir_);
    platform::SavedKeys::UseStore(platform::MakeMemoryStore());
    engine::Random::InitState(7);
    game::SeedFirstRun();
    platform::SavedKeys::SetInt("selected", level);
    std::string error;
    if (!eng.LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error)) std::abort();
    eng.LoadSceneByIndex(0);
  }
  ~GameInPlay() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
  GameInPlay(const GameInPlay&) = delete;
  GameInPlay& operator=(const GameInPlay&) = delete;

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(kFrame);
  }
  // Presses a button as a finger would; aborts when there is no such button (the benchmark would
  // measure something else).
  void tap(const char* path) {
    engine::Node* o = eng.FindPath(path);
    engine::Button* b = o ? o->Get<engine::Button>() : nullptr;
    if (!b || !o->shownInTree() || !b->interactable) std::abort();
    b->Click();
  }
  // Loads the main game, lets its first frame run and closes the instruction panel.
  void startLevel() {
    eng.LoadScene("main game");
    frames(1);
    tap("Canvas/InstructionPanel/Card/ins_ok");
    manager_ = eng.FindComponent<game::gamemanager>();
    if (!manager_) std::abort();
    fullTime_ = manager_->timer;
  }
  // Keeps the countdown from running out: once it has run for a minute it is set back to where it
  // stood when the level started. Call it outside the timed part (it is not the game's work).
  void holdClock() {
    if (manager_ && manager_->timer < fullTime_ - 60) manager_->timer = fullTime_;
  }
  // One frame in a benchmark's timed loop; every ten seconds of play the clock is held back, outside
  // the timing. The frame's heap allocations are counted (see reportAllocations).
  void timedFrame(benchmark::State& state) {
    const long before = AllocationCount();
    eng.Frame(kFrame);
    const long made = AllocationCount() - before;
    allocations_ += made;
    if (made > mostAllocations_) mostAllocations_ = made;
    if (++timedFrames_ % 600 != 0) return;
    state.PauseTiming();
    holdClock();
    state.ResumeTiming();
  }
  // Heap allocations of the timed frames: on average and in the frame that made the most.
  void reportAllocations(benchmark::State& state) const {
    if (timedFrames_ == 0) return;
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations_) / static_cast<double>(timedFrames_);
    state.counters["mostAllocationsInAFrame"] = static_cast<double>(mostAllocations_);
  }
  // The level is still being played: the main game is up and its countdown has not run out.
  bool inPlay() const {
    return eng.activeScene() && eng.activeScene()->name() == "main game" && manager_ &&
           eng.FindComponent<game::gamemanager>() == manager_ && manager_->timer > 0;
  }
  // Fails the benchmark when the level is no longer in play: its figures timed another screen.
  void mustStillBeInPlay(benchmark::State& state) const {
    if (!inPlay())
      state.SkipWithError(("the level left play; the scene is now '" +
                           (eng.activeScene() ? eng.activeScene()->name() : std::string("none")) + "'")
                              .c_str());
  }

  engine::Engine eng;

 private:
  std::filesystem::path dataDir_;
  game::gamemanager* manager_ = nullptr;
  float fullTime_ = 0;
  long timedFrames_ = 0;
  long allocations_ = 0;
  long mostAllocations_ = 0;
};

}  // namespace bench_support
