/*
 * Checks how engine::Animator keeps parameters, damps them, moves between states, blends, and
 * drives the clip player on the same object. A test loads an object through make() or its own
 * JSON, sets parameters or starts a state, runs a counted number of frames and reads the animator
 * back. The frame counts carry the meaning: at 60 frames a second, 6 frames are a 0.1 s blend and
 * 30 are the whole of a 0.5 s state. Error lines gather in the fixture's log, which is cleared
 * between the parts of a test so that each cause is counted by itself.
 */
#include <cmath>

#include "fixture.h"

namespace animation_test {
namespace {

using engine::Animator;

// The mother's controller, reduced to what the tests need.
json controller() {
  // The defaults keep a fresh animator in Idle: 0.25 is below Run's threshold of 0.5, and state 1
  // does not meet the "*" transition, which leads to Talk from any state at 2. The transitions
  // give no duration, so the tests expect them to be complete one frame after their condition
  // holds. pickbabyidle and Wave do not loop and last 0.5 s.
  return json::parse(R"({
    "parameters": [ { "name": "InputMagnitude", "type": "Float", "default": 0.25 },
                    { "name": "state", "type": "Int", "default": 1 },
                    { "name": "babypick", "type": "Bool" } ],
    "defaultState": "Idle",
    "states": [ { "name": "Idle", "loop": true },
                { "name": "Run", "loop": true },
                { "name": "Carry", "loop": true },
                { "name": "Talk", "loop": true },
                { "name": "pickbabyidle", "duration": 0.5 },
                { "name": "Wave", "duration": 0.5 },
                { "name": "Locomotion", "loop": true,
                  "blend": { "parameter": "InputMagnitude",
                             "motions": [ { "clip": "Idle", "threshold": 0 }, { "clip": "Walk", "threshold": 0.5 },
                                          { "clip": "Run", "threshold": 1 } ] } } ],
    "transitions": [
      { "from": "*", "to": "Talk", "conditions": [ { "parameter": "state", "mode": "Equals", "threshold": 2 } ] },
      { "from": "Idle", "to": "Carry", "conditions": [ { "parameter": "babypick", "mode": "If" } ] },
      { "from": "Carry", "to": "Idle", "conditions": [ { "parameter": "babypick", "mode": "IfNot" } ] },
      { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "InputMagnitude", "mode": "Greater", "threshold": 0.5 } ] },
      { "from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] })");
}

class AnimatorTest : public AnimationFixture {
 protected:
  // Each call loads a new object and points probe at it, so counters read through probe afterwards
  // belong to the newest animator.
  Animator& make(const char* mode = "Normal") {
    engine::Node* o = load(json::array(
        {{{"type", "Animator"}, {"updateMode", mode}, {"controller", controller()}}, {{"type", "AnimationProbe"}}}));
    probe = o->Get<AnimationProbe>();
    return *o->Get<Animator>();
  }
  AnimationProbe* probe = nullptr;
};

TEST_F(AnimatorTest, ParametersReadDefaultsAndAnswerByNameAndByHash) {
  Animator& a = make();
  EXPECT_FLOAT_EQ(a.GetFloat("InputMagnitude"), 0.25f);
  EXPECT_EQ(a.GetInteger("state"), 1);
  EXPECT_FALSE(a.GetBool("babypick"));

  const int magnitude = Animator::HashOf("InputMagnitude");
  const int state = Animator::HashOf("state");
  const int babypick = Animator::HashOf("babypick");
  EXPECT_EQ(magnitude, Animator::HashOf("InputMagnitude"));
  EXPECT_NE(magnitude, state);

  // Each value is written by name and read by hash or the other way round, which shows that both
  // reach the same parameter.
  a.SetFloat("InputMagnitude", 0.75f);
  a.SetInteger(state, 7);
  a.SetBool("babypick", true);
  EXPECT_FLOAT_EQ(a.GetFloat(magnitude), 0.75f);
  EXPECT_EQ(a.GetInteger("state"), 7);
  EXPECT_TRUE(a.GetBool(babypick));
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterChangesNothingAndWritesOneErrorLine) {
  Animator& a = make();
  // Five frames of the same wrong call must leave one error line, not five, or a missing parameter
  // would flood the log. The read further down returns 0 and adds no line either.
  for (int i = 0; i < 5; ++i) {
    a.SetFloat("GroundDistance", 1.f, 0.2f, kFrame);  // as the locomotion code does every frame
    frames(1);
  }
  EXPECT_FLOAT_EQ(a.GetFloat("GroundDistance"), 0.f);
  EXPECT_EQ(errorCount(), 1);
  EXPECT_NE(lastError().find("\"GroundDistance\""), std::string::npos) << lastError();
  EXPECT_NE(lastError().find("Actor"), std::string::npos) << lastError();

  log.clear();
  // The name exists but is a Bool. The float is refused rather than converted to true, and the
  // repeated call is silent.
  a.SetFloat("babypick", 1.f);
  a.SetFloat("babypick", 1.f);
  EXPECT_FALSE(a.GetBool("babypick"));
  EXPECT_EQ(errorCount(), 1);
  EXPECT_NE(lastError().find("Bool"), std::string::npos) << lastError();

  log.clear();
  // NaN is refused and the default 0.25 stays. Once stored, it would fail every Greater test and
  // spoil each damped step that starts from it.
  a.SetFloat("InputMagnitude", std::nanf(""));
  EXPECT_FLOAT_EQ(a.GetFloat("InputMagnitude"), 0.25f);
  EXPECT_EQ(errorCount(), 1);
}

TEST_F(AnimatorTest, DampedFloatSettlesWithoutOvershootAtAnyFrameRate) {
  Animator& a = make();
  // Starts again from 0 with an undamped set, then approaches 1 in steps of dt. No frames run: the
  // damping advances only by the time passed in. Rounding keeps the step count right where the
  // float division falls just short, so 0.2 s at 1/60 is 12 steps and not 11.
  auto run = [&](float dt, float seconds) {
    a.SetFloat("InputMagnitude", 0.f);
    float previous = 0;
    bool monotonic = true;
    for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
      a.SetFloat("InputMagnitude", 1.f, 0.2f, dt);
      const float v = a.GetFloat("InputMagnitude");
      // False once a step goes backwards or passes the target of 1, which is what overshoot would
      // look like.
      monotonic = monotonic && v >= previous && v <= 1.f;
      previous = v;
    }
    EXPECT_TRUE(monotonic) << "dt " << dt;
    return previous;
  };
  const float at30 = run(1.f / 30, 0.2f);
  const float at60 = run(1.f / 60, 0.2f);
  const float at120 = run(1.f / 120, 0.2f);
  // One damping time in, a critically damped spring has covered about 60 % of the way.
  EXPECT_NEAR(at60, 0.59f, 0.03f);
  // The same 0.2 s takes 6 steps at 30 frames a second and 24 at 120; nearly equal results mean
  // the damping does not depend on the frame rate.
  EXPECT_NEAR(at30, at120, 0.02f);
  EXPECT_NEAR(run(1.f / 60, 2.f), 1.f, 1e-3f);

  // A zero damping time sets at once; a zero delta time changes nothing.
  a.SetFloat("InputMagnitude", 0.3f, 0.f, kFrame);
  EXPECT_FLOAT_EQ(a.GetFloat("InputMagnitude"), 0.3f);
  a.SetFloat("InputMagnitude", 1.f, 0.2f, 0.f);
  EXPECT_FLOAT_EQ(a.GetFloat("InputMagnitude"), 0.3f);
}

struct CrossFadeCase {
  const char* mode;
  float frame;     // each frame one fixed step in InPhysicsStep mode
  int stepsToEnd;  // 0.1 s of steps
};

class CrossFadeTest : public AnimatorTest, public ::testing::WithParamInterface<CrossFadeCase> {};

TEST_P(CrossFadeTest, ReachesTargetExactlyAfterItsDuration) {
  const CrossFadeCase& c = GetParam();
  Animator& a = make(c.mode);
  // Lets Idle run first, so the blend starts from a state already playing.
  frames(3, c.frame);
  a.BlendTo("pickbabyidle", 0.1f);
  EXPECT_TRUE(a.isInTransition());
  // Until the blend ends, the current state is still the one being left, and the target is only
  // the next state.
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_EQ(a.nextStateName(), "pickbabyidle");
  // Stops one step short of the end, then takes the last one alone. Steps of 1/60 do not add up to
  // exactly 0.1 in floats, so this catches a blend that ends a frame early or late.
  frames(c.stepsToEnd - 1, c.frame);
  EXPECT_TRUE(a.isInTransition());
  EXPECT_LT(a.transitionProgress(), 1.f);
  frames(1, c.frame);
  EXPECT_FALSE(a.isInTransition());
  EXPECT_TRUE(a.IsInState("pickbabyidle"));
  // The target ran during the blend: 0.1 s of its 0.5 s.
  EXPECT_NEAR(a.normalizedTime(), 0.2f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, CrossFadeTest,
                         ::testing::Values(CrossFadeCase{"Normal", kFrame, 6}, CrossFadeCase{"InPhysicsStep", 0.02f, 5}));

TEST_F(AnimatorTest, CrossFadeFromGameUpdateCountsFromThatFrame) {
  Animator& a = make();
  frames(2);
  // Starts the blend from inside a frame's update, where game code would, and clears itself so
  // that later frames do not start it again.
  probe->onUpdate = [&] {
    a.BlendTo("pickbabyidle", 0.1f);
    probe->onUpdate = nullptr;
  };
  frames(1);  // the frame of the call adds no blend time
  // Five frames after the call's own make 0.083 s, still short of 0.1; the sixth ends the blend.
  // That is seven frames in all, against six when the blend starts between frames.
  frames(5);
  EXPECT_TRUE(a.isInTransition());
  frames(1);
  EXPECT_TRUE(a.IsInState("pickbabyidle"));
}

TEST_F(AnimatorTest, ParameterConditionsDriveTransitions) {
  Animator& a = make();
  frames(1);
  ASSERT_TRUE(a.IsInState("Idle"));

  a.SetFloat("InputMagnitude", 0.5f);  // Greater is strict
  frames(2);
  EXPECT_TRUE(a.IsInState("Idle"));
  a.SetFloat("InputMagnitude", 0.f);

  a.SetBool("babypick", true);
  frames(1);
  EXPECT_TRUE(a.IsInState("Carry"));
  a.SetBool("babypick", false);
  frames(1);
  EXPECT_TRUE(a.IsInState("Idle"));

  // From any state, and only once: the target is not restarted while the condition holds.
  a.SetBool("babypick", true);
  // Goes to Carry first, so that the "*" transition has to fire from a state other than the
  // default.
  frames(1);
  a.SetInteger("state", 2);
  frames(1);
  EXPECT_TRUE(a.IsInState("Talk"));
  frames(30);
  EXPECT_TRUE(a.IsInState("Talk"));
  // 30 frames are 0.5 s of Talk, half of its one-second length. Had the still-true condition
  // restarted it, the time would be near 0.
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, ExitTimeLeavesAStateAfterItsLength) {
  Animator& a = make();
  a.Play("Wave");
  // Wave lasts 0.5 s, or 30 frames, and its exit time of 1 means one full length: it still plays
  // after 29 frames and has gone to Idle after the 30th.
  frames(29);
  EXPECT_TRUE(a.IsInState("Wave"));
  frames(1);
  EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimatorTest, UnknownStateKeepsTheCurrentOneAndSaysSo) {
  Animator& a = make();
  a.BlendTo("JumpMove", 0.2f);
  a.Play("Jump");
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_FALSE(a.isInTransition());
  // One line for each of the two unknown names, the last of them about "Jump".
  EXPECT_EQ(errorCount(), 2);
  EXPECT_NE(lastError().find("\"Jump\""), std::string::npos) << lastError();
}

TEST_F(AnimatorTest, BlendWeightsFollowTheBlendParameter) {
  Animator& a = make();
  a.Play("Locomotion");
  // 0.75 lies halfway between Walk at 0.5 and Run at 1, so each gets half and Idle none. The
  // weights follow the parameter at once, with no frame in between; above the last threshold, as
  // with 3, Run gets all of it.
  a.SetFloat("InputMagnitude", 0.75f);
  const auto w = a.blendWeights();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_FLOAT_EQ(w[0].second, 0.f);
  EXPECT_FLOAT_EQ(w[1].second, 0.5f);
  EXPECT_FLOAT_EQ(w[2].second, 0.5f);
  a.SetFloat("InputMagnitude", 3.f);
  EXPECT_FLOAT_EQ(a.blendWeights()[2].second, 1.f);
}

TEST_F(AnimatorTest, RootMotionStepReachesTheObjectsComponentsEveryStep) {
  Animator& normal = make();
  normal.transform().setPosition({1, 2, 3});
  frames(10);
  EXPECT_EQ(probe->animatorMoves, 10);
  EXPECT_EQ(normal.rootPosition(), glm::vec3(1, 2, 3));

  Animator& physics = make("InPhysicsStep");
  // The fixed step is 0.02 s, so ten frames of 0.01 s hold five steps and the probe is called five
  // times, not ten.
  frames(10, 0.01f);  // a fixed step every other frame
  EXPECT_EQ(probe->animatorMoves, 5);
  (void)physics;
}

TEST_F(AnimatorTest, StatesPlayTheirClipOnTheObjectsClipPlayer) {
  // State and clip names differ on purpose, so the clip must come from the "clip" entry. With no
  // defaultState, the first state listed starts, and as the player does not play by itself, "Idle"
  // can only have been started by the animator.
  const json states = json::parse(R"({
    "states": [ { "name": "Sit", "clip": "Idle" }, { "name": "Write", "clip": "Writing" }, { "name": "Think" } ] })");
  const json clips = json::parse(R"([ { "name": "Idle", "length": 2 }, { "name": "Writing", "length": 4 } ])");
  engine::Node* o = load(json::array({{{"type", "Animation"}, {"clips", clips}, {"playAutomatically", false}},
                                      {{"type", "Animator"}, {"controller", states}}}));
  auto* player = o->Get<engine::Animation>();
  auto* a = o->Get<Animator>();
  frames(1);
  EXPECT_TRUE(player->IsPlaying("Idle"));
  a->Play("Write");
  EXPECT_TRUE(player->IsPlaying("Writing"));
  frames(60);
  // 60 frames are 1 s of Writing's 4 s.
  EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-3f);  // the clip's length is the state's
  a->Play("Think");                                // logical only: the clip goes on
  EXPECT_TRUE(player->IsPlaying("Writing"));
}

}  // namespace
}  // namespace animation_test
