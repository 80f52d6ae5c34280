// Frames per second of the desktop edition in the house while the mother walks (stick forward),
// at 1280 x 720. Without a display it restarts itself under Xvfb with Mesa's software renderer,
// which is what CI machines and the numbers in the notes use:
//
//   build/bench/desktop/desktop_fps_bench            (items_per_second is frames per second)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "desktop/session.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_router.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"

namespace {

constexpr int kHouseLevel = 4;  // a level played in the house

void reexecUnderXvfb(int argc, char** argv) {
  if (std::getenv("DISPLAY") || std::getenv("KEL_BENCH_UNDER_XVFB")) return;
  setenv("KEL_BENCH_UNDER_XVFB", "1", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                          const_cast<char*>("-screen 0 1280x720x24")};
  std::string self = std::filesystem::canonical("/proc/self/exe").string();
  args.push_back(self.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp("xvfb-run", args.data());
  std::cerr << "desktop_fps_bench: no display and no xvfb-run\n";
  std::exit(3);
}

void BM_WalkingInTheHouse(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("kelvora-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  platform::SavedKeys::UseStore(platform::OpenSqliteStore(data / "prefs.sqlite", [](const std::string&) {}));
  platform::SavedKeys::SetInt("selected", kHouseLevel);
  platform::SavedKeys::Save();

  app::GameApp game;
  desktop::SessionSettings settings;
  settings.vsync = false;
  settings.sound = false;
  std::string error;
  desktop::SessionFailure failure;
  auto session = desktop::Session::Open(game.engine(), settings, &error, &failure);
  app::AppOptions options;
  options.dataDir = data;
  options.startScene = "main game";
  options.seed = 1;
  if (!session || !game.start(options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine& e = game.engine();
  // Past the task card, then the stick held forward.
  for (int i = 0; i < 30; ++i) session->frame(1.0f / 60);
  if (engine::Node* ok = e.Find("Canvas/InstructionPanel/Card/ins_ok"))
    if (auto* rt = ok->Get<engine::LayoutRect>()) e.system<engine::PointerRouter>().click(rt->screenRect().center());
  e.system<engine::InputSystem>().queueKey(engine::Key::W, true);
  for (int i = 0; i < 30; ++i) session->frame(1.0f / 60);

  for (auto _ : state) {
    session->pollEvents();
    session->frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_WalkingInTheHouse)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  reexecUnderXvfb(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
