// Stepping a household's worth of animation: 50 animators (parameters damped every frame, a
// blend and parameter-driven transitions) and 20 clip players (a looping cut-scene-like clip
// on a child, with an event looked up on the object every pass).
#include <benchmark/benchmark.h>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/engine_types.h"

namespace {

using engine::json;

// Builds a scene of animators and looping clip players, then times it two ways: whole engine
// frames with the parameter writes that drive the animators, and the animation system's two passes
// alone. Household sets the scene up, and its frame() derives every parameter value from the frame
// number, so runs get the same inputs. The JSON is tied to the code by names: the parameters
// hashed in frame(), the child Rig and the clip camera.
const json kController = json::parse(R"({
  "parameters": [ { "name": "InputMagnitude", "type": "Float" }, { "name": "state", "type": "Int" },
                  { "name": "IsGrounded", "type": "Bool", "default": true } ],
  "states": [ { "name": "Locomotion", "loop": true,
                "blend": { "parameter": "InputMagnitude",
                           "motions": [ { "clip": "Idle", "threshold": 0 }, { "clip": "Run", "threshold": 1 } ] } },
              { "name": "Talk", "loop": true }, { "name": "Jump", "duration": 0.6 } ],
  "transitions": [ { "from": "*", "to": "Talk", "duration": 0.25,
                     "conditions": [ { "parameter": "state", "mode": "Equals", "threshold": 2 } ] },
                   { "from": "Talk", "to": "Locomotion", "duration": 0.25,
                     "conditions": [ { "parameter": "state", "mode": "NotEqual", "threshold": 2 } ] },
                   { "from": "Jump", "to": "Locomotion", "hasExitTime": true, "exitTime": 1, "duration": 0.1 } ] })");

const json kClip =
    json::parse(R"({ "name": "camera", "wrapMode": "Loop", "events": [ { "time": 1, "function": "Nothing" } ],
  "curves": [ { "path": "Rig", "property": "position", "keys": [[0, 0, 1, 0], [1, 2, 1.5, 1], [2, 4, 1, 0]] },
              { "path": "Rig", "property": "rotation", "keys": [[0, 0, 0, 0], [2, 10, 180, 0]] } ] })");

struct Household {
  engine::Engine eng;
  std::vector<engine::Animator*> animators;

  Household() {
    engine::RegisterEngineTypes();
    engine::SetLogEcho(false);
    std::string error;
    auto controller = engine::MakeAnimatorController(kController, &error);
    auto clip = engine::MakeAnimationClip(kClip, &error);
    for (int i = 0; i < 50; ++i) {
      auto* a = eng.CreateObject("Actor" + std::to_string(i))->Add<engine::Animator>();
      a->controller = controller;
      // Odd animators take the physics clock and even ones the normal clock, 25 of each.
      a->updateMode = i % 2 ? engine::AnimatorClock::InPhysicsStep : engine::AnimatorClock::Normal;
      animators.push_back(a);
    }
    for (int i = 0; i < 20; ++i) {
      engine::Node* o = eng.CreateObject("Camera" + std::to_string(i));
      // The name must match the curves' path, Rig, which is looked up under the player's object.
      eng.CreateObject("Rig", o);
      auto* player = o->Add<engine::Animation>();
      player->AddClip(clip);
      player->Play("camera");
    }
  }

  void frame(long n) {
    const int magnitude = engine::Animator::HashOf("InputMagnitude");
    const int state = engine::Animator::HashOf("state");
    for (size_t i = 0; i < animators.size(); ++i) {
      // The target flips every 60 frames and neighbours are in opposite phase: at n = 0 animator 0
      // heads for 0 and animator 1 for 1, and at n = 60 they swap.
      animators[i]->SetFloat(magnitude, (n / 60 + static_cast<long>(i)) % 2 ? 1.f : 0.f, 0.2f, 1.f / 60);
      // Staggered so that at most one animator changes state per frame. At n = 245, animator 5
      // (245 % 120) gets 2 (245 / 120), the value that leads to Talk; at n = 365 it gets 0, which
      // leads out again.
      if (n % 120 == static_cast<long>(i)) animators[i]->SetInteger(state, (n / 120) % 3);
    }
    eng.Frame(1.f / 60);
  }
};

void BM_AnimationFrame(benchmark::State& st) {
  Household h;
  long n = 0;
  for (auto _ : st) h.frame(n++);
  // 50 animators plus 20 clip players; keep in step with the loops in Household.
  st.SetItemsProcessed(st.iterations() * 70);
}
BENCHMARK(BM_AnimationFrame);

// The animation pass alone, without the rest of the frame.
void BM_AnimationSystemStep(benchmark::State& st) {
  Household h;
  h.frame(0);
  auto& system = h.eng.system<engine::AnimationSystem>();
  for (auto _ : st) {
    system.onFixedStep();
    system.onUpdate();
  }
  st.SetItemsProcessed(st.iterations() * 70);
}
BENCHMARK(BM_AnimationSystemStep);

}  // namespace
