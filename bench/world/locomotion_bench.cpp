// The main game scene with the mother walking on the stick: one physics step (her controller, the
// follow camera and the world step) and one whole frame, with level 2 in play throughout.
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"
#include "game_in_play.h"
#include "platform/touch/touch_controls.h"
#include "world/ThirdPersonCamera.h"
#include "world/ThirdPersonInput.h"

namespace {

using bench_support::GameInPlay;
using bench_support::kFrame;

// Level 2 with the instruction and the first message dismissed, the stick held forward.
void WalkInLevelTwo(GameInPlay& g) {
  g.startLevel();
  g.frames(60 * 12);
  g.tap("Canvas/DialogueBar/OK");
  g.frames(1);
}

platform::Joystick& Stick(GameInPlay& g) {
  auto* stick = g.eng.FindComponent<platform::Joystick>();
  if (!stick) std::abort();
  return *stick;
}

// Turns her every so often so she walks circles in the living room rather than into a wall.
void Steer(platform::Joystick& stick, long step, long stepsPerTurn) {
  if (step % stepsPerTurn != 0) return;
  const int quarter = static_cast<int>((step / stepsPerTurn) % 4);
  const float axes[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  stick.SetAxes(axes[quarter][0], axes[quarter][1]);
}

void BM_WalkingPhysicsStep(benchmark::State& state) {
  GameInPlay g(2);
  WalkInLevelTwo(g);
  auto& physics = g.eng.system<engine::PhysicsSystem>();
  engine::Clock& clock = g.eng.clock();
  game::ThirdPersonInput* input = nullptr;
  game::ThirdPersonCamera* camera = nullptr;
  platform::Joystick* stick = nullptr;
  long step = 0;
  for (auto _ : state) {
    if (step % 3 == 0) {
      state.PauseTiming();
      g.eng.Frame(kFrame);  // the stick's copy and the move direction come with the frames
      g.holdClock();
      // Found again after every frame: a frame may replace the scene and everything in it.
      input = g.eng.FindComponent<game::ThirdPersonInput>();
      camera = g.eng.FindComponent<game::ThirdPersonCamera>();
      stick = g.eng.FindComponent<platform::Joystick>();
      const bool playing = g.inPlay() && input && camera && stick;
      state.ResumeTiming();
      if (!playing) break;
    }
    Steer(*stick, step, 100);
    clock.inFixedStep = true;
    clock.deltaTime = clock.fixedDeltaTime;
    input->OnStep();
    camera->OnStep();
    physics.onFixedStep();
    clock.inFixedStep = false;
    ++step;
  }
  g.mustStillBeInPlay(state);
}
BENCHMARK(BM_WalkingPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_WalkingFrame(benchmark::State& state) {
  GameInPlay g(2);
  WalkInLevelTwo(g);
  platform::Joystick& stick = Stick(g);
  long frame = 0;
  for (auto _ : state) {
    Steer(stick, frame++, 120);
    g.timedFrame(state);
  }
  g.mustStillBeInPlay(state);
  g.reportAllocations(state);
}
BENCHMARK(BM_WalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
