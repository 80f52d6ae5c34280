// The main game scene with the mother walking on the stick: one physics step (her controller, the
// follow camera and the world step) and one whole frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "app/component_types.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "platform/kvstore/kvstore.h"
#include "platform/prefs/prefs.h"
#include "platform/touch/touch_controls.h"
#include "shell/userdata.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonInput.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// Level 2 with the instruction and the first message dismissed, the stick held forward.
platform::Joystick* WalkingInLevelTwo(engine::Engine& eng) {
  engine::SetLogEcho(false);
  app::RegisterComponentTypes();
  platform::SavedKeys::UseStore(platform::MakeMemoryStore());
  game::SeedFirstRun();
  platform::SavedKeys::SetInt("selected", 2);
  std::string error;
  if (!eng.LoadBuildList(engine::Resources::AssetRoot() / "scenes" / "build.json", &error)) std::abort();
  eng.LoadSceneByIndex(0);
  eng.LoadScene("main game");
  eng.Frame(kFrame);
  auto click = [&](const char* path) {
    if (auto* o = eng.FindPath(path))
      if (auto* b = o->Get<engine::Button>()) b->Click();
  };
  click("Canvas/InstructionPanel/Card/ins_ok");
  for (int i = 0; i < 60 * 12; ++i) eng.Frame(kFrame);
  click("Canvas/DialogueBar/OK");
  eng.Frame(kFrame);
  auto* stick = eng.FindComponent<platform::Joystick>();
  if (!stick) std::abort();
  stick->SetAxes(0, 1);
  return stick;
}

// Turns her every two seconds so she walks circles in the living room rather than into a wall.
void Steer(platform::Joystick* stick, long step, long stepsPerTurn) {
  if (step % stepsPerTurn != 0) return;
  const int quarter = static_cast<int>((step / stepsPerTurn) % 4);
  const float axes[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  stick->SetAxes(axes[quarter][0], axes[quarter][1]);
}

void BM_WalkingPhysicsStep(benchmark::State& state) {
  engine::Engine eng;
  platform::Joystick* stick = WalkingInLevelTwo(eng);
  auto* input = eng.FindComponent<game::ThirdPersonInput>();
  auto* camera = eng.FindComponent<game::ThirdPersonCamera>();
  auto& physics = eng.system<engine::PhysicsSystem>();
  engine::Clock& clock = eng.clock();
  long step = 0;
  for (auto _ : state) {
    Steer(stick, step, 100);
    if (step % 3 == 0) {
      state.PauseTiming();
      eng.Frame(kFrame);  // the stick's copy and the move direction come with the frames
      state.ResumeTiming();
    }
    clock.inFixedStep = true;
    clock.deltaTime = clock.fixedDeltaTime;
    input->OnStep();
    camera->OnStep();
    physics.onFixedStep();
    clock.inFixedStep = false;
    ++step;
  }
}
BENCHMARK(BM_WalkingPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_WalkingFrame(benchmark::State& state) {
  engine::Engine eng;
  platform::Joystick* stick = WalkingInLevelTwo(eng);
  long frame = 0;
  for (auto _ : state) {
    Steer(stick, frame++, 120);
    eng.Frame(kFrame);
  }
  std::fprintf(stderr, "scene %s timeScale %f\n", eng.activeScene()->name().c_str(), eng.clock().timeScale);
}
BENCHMARK(BM_WalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
