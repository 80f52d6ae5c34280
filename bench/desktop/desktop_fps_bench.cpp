// The desktop edition at 1280 x 720: frames per second while the mother walks through the house,
// and the game's peak memory. Without a display it restarts itself under Xvfb with Mesa's
// software renderer, which is what CI machines and the numbers in the notes use:
//
//   build/bench/desktop/desktop_fps_bench
//
// WalkingThroughTheHouse/0 and /1: the autopilot plays a house level in the window as a person
//   would: the task card's OK, the dialogue's OK once it has been read, then the thumb stick along
//   the guidance arrow's route (across the ground floor and up the stairs); /1 as the game ships
//   (the parts the scene's sight cells hide left out, the draw work cut where the picture stays
//   the same), /0 drawing all the view holds as before both (the reference, in the same run).
//   Counters:
//     fps       over the frames in which the mother moved;
//     cpu_ms    processor time per such frame, every thread (the software rasteriser's too): the
//               figure that does not change with what else the machine runs;
//     main_ms   the main thread's processor time per such frame: the game, the renderer and the
//               GL driver's share that runs on the caller's thread;
//     walked_m  how far she went; peak_MB the process's peak resident memory;
//     load_1m   the machine's one-minute load average at the end, and raster_threads the software
//               rasteriser's threads (LP_NUM_THREADS, else one per processor): fps on a shared
//               machine means little without them.
// StagedScriptMemory: `kelvora --script` staging 30 s of the same level before its screenshot;
//   peak_MB is the game's peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/headless/autopilot.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "desktop/session.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHouseLevel = 4;           // the baby to carry upstairs: the longest walk indoors
constexpr double kGameSeconds = 26;      // past the dialogue (about 7 s) and well up the stairs
constexpr float kMovedPerFrame = 1e-3f;  // less than this between two frames is standing

void reexecUnderXvfb(int argc, char** argv) {
  if (std::getenv("DISPLAY") || std::getenv("KEL_BENCH_UNDER_XVFB")) return;
  setenv("KEL_BENCH_UNDER_XVFB", "1", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                          const_cast<char*>("-screen 0 1280x720x24")};
  std::string self = fs::canonical("/proc/self/exe").string();
  args.push_back(self.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp("xvfb-run", args.data());
  std::cerr << "desktop_fps_bench: no display and no xvfb-run\n";
  std::exit(3);
}

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double peakMegabytes(int who) {
  rusage u{};
  getrusage(who, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

fs::path freshDataDir(const std::string& name) {
  const fs::path data = fs::temp_directory_path() / ("kelvora-bench-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  return data;
}

void BM_WalkingThroughTheHouse(benchmark::State& state) {
  const fs::path data = freshDataDir("walk");
  platform::SavedKeys::UseStore(platform::OpenSqliteStore(data / "prefs.sqlite", [](const std::string&) {}));

  app::GameApp game;
  desktop::SessionSettings settings;
  settings.vsync = false;
  settings.sound = false;
  settings.hideUnseen = state.range(0) != 0;
  settings.leanDrawing = state.range(0) != 0;
  std::string error;
  desktop::SessionFailure failure;
  auto session = desktop::Session::Open(game.engine(), settings, &error, &failure);
  app::AppOptions options;
  options.dataDir = data;
  options.seed = 1;
  if (!session || !game.start(options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine& e = game.engine();

  std::ostringstream steps;
  app::ScriptRunner runner(e, steps, std::cerr);
  app::AddHeadlessVerbs(runner);
  // The autopilot's frames are the window's: drawn and shown, one 60th of game time each.
  runner.setFrameStep([&session](float dt) {
    session->pollEvents();
    session->frame(dt);
  });
  using Clock = std::chrono::steady_clock;
  long walkingFrames = 0;
  double walkingSeconds = 0, walkingCpu = 0, walkingMain = 0, walked = 0;
  glm::vec3 last{0};
  bool havePlace = false;
  Clock::time_point frameStart = Clock::now();
  double cpuStart = cpuSeconds(), mainStart = threadCpuSeconds();
  runner.addFrameObserver([&] {
    const Clock::time_point now = Clock::now();
    const double cpu = cpuSeconds(), main = threadCpuSeconds();
    if (engine::Node* player = e.FindTagged("Player")) {
      const glm::vec3 here = player->transform().position();
      const float step = glm::length(here - last);
      if (havePlace && step > kMovedPerFrame) {
        ++walkingFrames;
        walkingSeconds += std::chrono::duration<double>(now - frameStart).count();
        walkingCpu += cpu - cpuStart;
        walkingMain += main - mainStart;
        walked += step;
      }
      last = here;
      havePlace = true;
    } else {
      havePlace = false;
    }
    frameStart = now;
    cpuStart = cpu;
    mainStart = main;
  });

  app::AutopilotOptions pilot;
  pilot.giveUpAfter = kGameSeconds;
  for (auto _ : state) app::Autoplay(runner, kHouseLevel, pilot);

  if (walkingFrames < 60 || walked < 5) {
    state.SkipWithError(
        ("the mother hardly walked (" + std::to_string(walked) + " m); the autopilot said:\n" + steps.str()).c_str());
  } else {
    state.counters["fps"] = static_cast<double>(walkingFrames) / walkingSeconds;
    state.counters["cpu_ms"] = 1000.0 * walkingCpu / static_cast<double>(walkingFrames);
    state.counters["main_ms"] = 1000.0 * walkingMain / static_cast<double>(walkingFrames);
    state.counters["walked_m"] = walked;
    state.counters["walking_frames"] = static_cast<double>(walkingFrames);
  }
  state.counters["peak_MB"] = peakMegabytes(RUSAGE_SELF);
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load_1m"] = load[0];
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["raster_threads"] =
      threads && *threads ? std::atof(threads) : static_cast<double>(std::thread::hardware_concurrency());
  fs::remove_all(data);
}
BENCHMARK(BM_WalkingThroughTheHouse)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_StagedScriptMemory(benchmark::State& state) {
  const fs::path data = freshDataDir("staged");
  const fs::path script = data / "stage.txt";
  std::ofstream(script) << "pref set selected int " << kHouseLevel << "\n"
                        << "load \"main game\"\n"
                        << "frames 1\n"
                        << "tap Canvas/InstructionPanel/Card/ins_ok\n"
                        << "seconds 8\n"
                        << "tap Canvas/DialogueBar/OK\n"
                        << "stick 0 1\n"
                        << "seconds 22\n";
  const std::string shot = (data / "staged.png").string();
  const std::string dataArg = data.string(), scriptArg = script.string();
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      execl(KEL_DESKTOP_EXE, KEL_DESKTOP_EXE, "--data-dir", dataArg.c_str(), "--size", "1280x720", "--script",
            scriptArg.c_str(), "--frames", "2", "--screenshot", shot.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("kelvora --script failed");
      break;
    }
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
  fs::remove_all(data);
}
BENCHMARK(BM_StagedScriptMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  reexecUnderXvfb(argc, argv);
  // The walk with and without the sight cells' culling takes turns, so that the machine's load,
  // which drifts over minutes, weighs on both alike (an explicit flag on the command line wins).
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
