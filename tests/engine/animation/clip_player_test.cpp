/*
 * Checks how engine::Animation plays clips: posing objects from curves, ending or wrapping,
 * calling events, and choosing which clip to start. A test describes its clips in JSON, loads them
 * onto an object, starts one by hand or through automatic play, and runs frames at 60 a second
 * before reading the pose. The slide clip ties time to position at 10 units a second, so x tells
 * how far a clip has got. A probe on the same object records event calls by name, and the
 * fixture's log counts error lines.
 */
#include "fixture.h"

namespace animation_test {
namespace {

using engine::Animation;

// A one-second slide along x from 0 to 10, and a door swing on a child.
json slide(const char* wrap) {
  // Each key is [time, x, y, z]. No length is given, so the clip runs to its last key at 1 s.
  return {{"name", "slide"},
          {"wrapMode", wrap},
          {"curves", json::parse(R"([ { "property": "position", "keys": [[0, 0, 0, 0], [1, 10, 0, 0]] } ])")}};
}

class ClipPlayerTest : public AnimationFixture {
 protected:
  // Automatic play is off unless asked for, so nothing moves before the test calls Play. Each call
  // also points probe at the new object, whose list of calls starts empty.
  Animation& make(const json& clips, bool playAutomatically = false, const json& children = json::array()) {
    engine::Node* o =
        load(json::array({{{"type", "Animation"}, {"clips", clips}, {"playAutomatically", playAutomatically}},
                          {{"type", "AnimationProbe"}}}),
             children);
    probe = o->Get<AnimationProbe>();
    return *o->Get<Animation>();
  }
  float x(const Animation& a) const { return a.transform().localPosition().x; }
  AnimationProbe* probe = nullptr;
};

// frames counts from Play; x and playing are what must hold after the last of them.
struct WrapCase {
  const char* wrap;
  int frames;
  float x;
  bool playing;
};

class WrapModeTest : public ClipPlayerTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModeTest, MovesThroughTheKeysThenEndsWrapsOrHolds) {
  const WrapCase& c = GetParam();
  Animation& a = make(json::array({slide(c.wrap)}));
  // Moves the object off the first key, so x reading 0 right after Play proves that Play itself
  // poses it, before any frame.
  a.transform().setLocalPosition({3, 0, 0});
  ASSERT_TRUE(a.Play("slide"));
  EXPECT_FLOAT_EQ(x(a), 0.f);  // posed at its first keys at once
  // Half a second in, each wrap mode must be at 5; they part only at the end of the clip.
  frames(30);
  EXPECT_NEAR(x(a), 5.f, 1e-3f);
  frames(c.frames - 30);
  EXPECT_NEAR(x(a), c.x, 1e-3f);
  EXPECT_EQ(a.isPlaying(), c.playing);
  EXPECT_EQ(a.IsPlaying("slide"), c.playing);
}

// 75 frames are 1.25 s, so Loop is 0.25 s into its second pass, at 2.5. Once stops at its last key
// by frame 60 and stays there, ClampForever holds the same pose but still counts as playing, and
// Default behaves like Once.
INSTANTIATE_TEST_SUITE_P(Wraps, WrapModeTest,
                         ::testing::Values(WrapCase{"Once", 60, 10.f, false}, WrapCase{"Once", 90, 10.f, false},
                                           WrapCase{"Loop", 75, 2.5f, true}, WrapCase{"ClampForever", 90, 10.f, true},
                                           WrapCase{"Default", 90, 10.f, false}));

TEST_F(ClipPlayerTest, AnimatesAChildByPathInRotationAndScale) {
  const json door = json::parse(R"({ "name": "door", "curves": [
      { "path": "Frame/Hinge", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]] },
      { "path": "Frame/Hinge", "property": "scale", "keys": [[0, 1, 1, 1], [1, 1, 3, 1]] } ] })");
  const json children = json::parse(R"([ { "name": "Frame", "children": [ { "name": "Hinge" } ] } ])");
  Animation& a = make(json::array({door}), false, children);
  engine::Transform& hinge = a.node().FindChild("Frame/Hinge")->transform();
  a.Play("door");
  // Halfway through: 0 to 90 degrees gives 45, and a scale of 1 to 3 gives 2.
  frames(30);
  EXPECT_NEAR(hinge.localEulerAngles().y, 45.f, 1e-2f);
  EXPECT_NEAR(hinge.localScale().y, 2.f, 1e-3f);
  frames(60);
  EXPECT_NEAR(hinge.localEulerAngles().y, 90.f, 1e-2f);  // a door stays open
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(ClipPlayerTest, EventsCallOperationsByNameOncePerPass) {
  json clip = slide("Loop");
  // With its curves removed the clip has no keys to take a length from, so the length is given
  // here.
  clip["length"] = 0.5;
  clip["curves"] = json::array();
  clip["events"] = json::parse(R"([ { "time": 0.25, "function": "count", "int": 7 },
                                    { "time": 0, "function": "ping" },
                                    { "time": 0.5, "function": "say", "string": "hi" } ])");
  Animation& a = make(json::array({clip}));
  a.Play("slide");
  // 50 frames are 0.83 s. The first pass calls all three in order of time, not of listing; the
  // second begins at 0.5 s and reaches ping and count, while its say would come at 1 s.
  frames(50);  // one pass and two thirds of the next
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping", "count 7", "say hi", "ping", "count 7"}));

  clip["wrapMode"] = "Once";
  Animation& once = make(json::array({clip}));
  once.Play("slide");
  // Two seconds of a half-second clip: Once calls each event a single time, including the one
  // placed exactly at its end.
  frames(120);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping", "count 7", "say hi"}));
}

TEST_F(ClipPlayerTest, AnEventStoppingThePlayerEndsTheStepThere) {
  json clip = slide("Once");
  // Stop is received by the Animation itself, in the middle of its own step, and the ping at 0.75
  // s must then never come.
  clip["events"] = json::parse(R"([ { "time": 0.5, "function": "Stop" }, { "time": 0.75, "function": "ping" } ])");
  Animation& a = make(json::array({clip}));
  a.Play("slide");
  frames(90);
  EXPECT_FALSE(a.isPlaying());
  // The clip moves 0.17 a frame, so the tolerance allows the stop to land about one frame off 0.5
  // s.
  EXPECT_NEAR(x(a), 5.f, 0.2f);
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(ClipPlayerTest, EventWithoutReceiverWritesOneErrorLine) {
  json clip = slide("Loop");
  clip["events"] = json::parse(R"([ { "time": 0.5, "function": "changediaper" } ])");
  Animation& a = make(json::array({clip}));
  a.Play("slide");
  // 200 frames pass the event three times, at 0.5, 1.5 and 2.5 s, yet only the first miss is
  // written.
  frames(200);
  EXPECT_EQ(errorCount(), 1);
  EXPECT_NE(lastError().find("changediaper"), std::string::npos) << lastError();
}

TEST_F(ClipPlayerTest, PlaysByReflectedNameAndTheDefaultClip) {
  json other = slide("Once");
  other["name"] = "bedkid";
  Animation& a = make(json::array({slide("Once"), other}));
  EXPECT_FALSE(a.isPlaying());
  engine::MethodArg arg{engine::ArgKind::String, 0, "bedkid"};
  EXPECT_TRUE(eng.CallMethod(a, "Play", arg));
  EXPECT_TRUE(a.IsPlaying("bedkid"));
  arg.s.clear();
  eng.CallMethod(a, "Play", arg);  // no name: the default clip, the first listed
  EXPECT_TRUE(a.IsPlaying("slide"));

  // A failed Play returns false and leaves the clip that was playing alone.
  EXPECT_FALSE(a.Play("fatherbed"));
  EXPECT_TRUE(a.IsPlaying("slide"));
  EXPECT_NE(lastError().find("\"fatherbed\""), std::string::npos) << lastError();
}

TEST_F(ClipPlayerTest, PlaysAutomaticallyWhenItsObjectIsShown) {
  json other = slide("Once");
  other["name"] = "Ondoor";
  engine::Node* o =
      load(json::array({{{"type", "Animation"}, {"clips", json::array({slide("Once"), other})}, {"clip", "Ondoor"}}}));
  auto* a = o->Get<Animation>();
  EXPECT_TRUE(a->IsPlaying("Ondoor"));
  frames(30);
  o->SetShown(false);
  frames(30);
  o->SetShown(true);  // from the start again
  EXPECT_TRUE(a->IsPlaying("Ondoor"));
  EXPECT_FLOAT_EQ(a->time(), 0.f);
}

TEST_F(ClipPlayerTest, TimeScaleZeroFreezesClipsAndAnimators) {
  const json states = json::parse(R"({ "states": [ { "name": "Idle" }, { "name": "work" } ] })");
  engine::Node* o = load(json::array({{{"type", "Animation"}, {"clips", json::array({slide("Once")})}},
                                      {{"type", "Animator"}, {"controller", states}},
                                      {{"type", "AnimationProbe"}}}));
  auto* player = o->Get<Animation>();
  auto* animator = o->Get<engine::Animator>();
  auto* counter = o->Get<AnimationProbe>();
  frames(15);
  animator->BlendTo("work", 0.1f);
  // 18 frames since loading put the slide at 3, and three of the blend's six frames are done, so
  // both are caught midway.
  frames(3);
  const float x0 = x(*player);
  const float progress = animator->transitionProgress();
  const int moves = counter->animatorMoves;

  eng.clock().timeScale = 0;
  frames(120);
  EXPECT_FLOAT_EQ(x(*player), x0);
  EXPECT_FLOAT_EQ(animator->transitionProgress(), progress);
  EXPECT_EQ(counter->animatorMoves, moves);

  eng.clock().timeScale = 1;
  // Three more frames finish the blend and move the slide by 0.5, exactly where they left off: the
  // frozen frames are not made up for afterwards.
  frames(3);
  EXPECT_TRUE(animator->IsInState("work"));
  EXPECT_NEAR(x(*player), x0 + 0.5f, 1e-3f);
}

}  // namespace
}  // namespace animation_test
