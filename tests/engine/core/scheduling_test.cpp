/*
 * Drives an engine by hand, one sixtieth of a second at a time, and checks in which frame
 * routines, scheduled calls and fixed steps run. The fixture loads two probes, "owner" and
 * "other", and lets one frame pass so that their start is over before a test begins. Results come
 * back through counters, lists of strings and the journal, which all probes in the process share.
 * Since time moves only through Frame, each expected count follows from the number of frames run.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace {

using probe::journal;
constexpr float kFrame = 1 / 60.f;

class Scheduling : public ::testing::Test {
 protected:
  Scheduling() {
    engine::SetLogEcho(false);
    probe::Register();
    journal().clear();
    EXPECT_TRUE(eng.LoadSceneText(probe::SceneWithProbes({"owner", "other"}), "s.json", "s"));
    owner = eng.FindPath("owner")->Get<probe::Probe>();
    eng.Frame(kFrame);
    // Loading and the first frame fill the journal with the probes' start entries, including the
    // one OnFrame entry each of them writes. After this, later frames add nothing by themselves,
    // so a test may expect an empty journal.
    journal().clear();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(kFrame);
  }
  engine::Engine eng;
  probe::Probe* owner = nullptr;
};

// Has no end of its own and runs until it is stopped. The counter belongs to the caller and must
// outlive the last frame that can resume the routine.
engine::Routine Ticker(int* count, double every) {
  for (;;) {
    co_await engine::WaitSeconds(every);
    ++*count;
  }
}

TEST_F(Scheduling, ScaledWaitsAndScheduledCallsFreezeAtTimeScaleZeroAndResumeWhereTheyWere) {
  int ticks = 0;
  owner->StartRoutine(Ticker(&ticks, 0.1));
  owner->Schedule("Ping", 1.0f);
  frames(30);  // 0.5 s
  EXPECT_EQ(ticks, 5);
  engine::Time::setTimeScale(0);
  frames(600);
  EXPECT_EQ(ticks, 5);
  EXPECT_TRUE(journal().empty());
  engine::Time::setTimeScale(1);
  // The call was due at 1.0 s and 0.5 s had passed before the pause. Frames 31 to 59 must
  // therefore stay silent and the 60th makes the call.
  frames(29);
  EXPECT_TRUE(journal().empty()) << "the call was due 0.5 s after the pause, not before";
  frames(1);
  EXPECT_EQ(journal(), std::vector<std::string>{"owner.Ping"});
  EXPECT_EQ(ticks, 10);
}

TEST_F(Scheduling, TenthOfASecondWaitsTakeExactlySixFramesHoweverLongTheGameRuns) {
  // That is 108000 frames or 1800 s, where neighbouring floats are already about 0.0001 s apart.
  frames(60 * 60 * 30);  // half an hour of play: float clocks would drift by now
  int ticks = 0;
  owner->StartRoutine(Ticker(&ticks, 0.1));
  frames(180);
  // 180 frames are 3 s, thirty waits of six frames. If each wait slipped by one frame to seven,
  // the count would be 25.
  EXPECT_EQ(ticks, 30);
}

engine::Routine Steps(std::vector<std::string>* seen) {
  seen->push_back("begin");
  co_await engine::NextFrame();
  seen->push_back("next frame");
  co_await engine::WaitFrameEnd();
  seen->push_back("end of frame");
  // Started through Nested, the list already holds four entries when this line is reached. The
  // test still expects the routine to be waiting when that frame is over, so a condition that is
  // true at once does not skip the wait.
  co_await engine::WaitUntilTrue([seen] { return seen->size() >= 4; });
  seen->push_back("done");
}

engine::Routine Nested(std::vector<std::string>* seen) {
  seen->push_back("outer");
  // Starts Steps straight away, which is why "begin" is there before any frame has run. Nested
  // goes on only when Steps has finished.
  co_await Steps(seen);
  seen->push_back("after inner");
}

TEST_F(Scheduling, RoutinesRunToTheirFirstWaitAtOnceAndNestedRoutinesFinishFirst) {
  std::vector<std::string> seen;
  auto handle = owner->StartRoutine(Nested(&seen));
  EXPECT_EQ(seen, (std::vector<std::string>{"outer", "begin"}));
  frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"outer", "begin", "next frame", "end of frame"}));
  EXPECT_TRUE(handle.running());
  seen.push_back("external");
  frames(1);
  // "done" and "after inner" come in the same frame: the end of the inner routine resumes the
  // outer one without another wait.
  EXPECT_EQ(seen.back(), "after inner");
  EXPECT_FALSE(handle.running());
}

TEST_F(Scheduling, ARoutineStopsWithItsOwnerDeactivatedOrDestroyed) {
  int a = 0, b = 0;
  auto first = owner->StartRoutine(Ticker(&a, 0.05));
  // 0.05 s is three frames, so six frames give two ticks.
  frames(6);
  EXPECT_EQ(a, 2);
  owner->node().SetShown(false);
  EXPECT_FALSE(first.running());
  owner->node().SetShown(true);
  frames(30);
  EXPECT_EQ(a, 2) << "reactivating does not revive a stopped routine";

  auto* other = eng.FindPath("other")->Get<probe::Probe>();
  auto second = other->StartRoutine(Ticker(&b, 0.05));
  eng.Destroy(&other->node());
  frames(30);
  EXPECT_FALSE(second.running());
  EXPECT_EQ(b, 0);
}

engine::Routine SwitchesItsOwnerOff(probe::Probe* p, int* after) {
  co_await engine::NextFrame();
  p->node().SetShown(false);  // stops this very routine while it runs
  // Still runs, because a stopped routine goes on to its next co_await and is not resumed from
  // there. That makes the expected count 1, not 2, and the routine's frame must stay alive until
  // it gets that far.
  ++*after;
  co_await engine::NextFrame();
  ++*after;
}

TEST_F(Scheduling, ARoutineMaySwitchOffItsOwnOwner) {
  int after = 0;
  auto h = owner->StartRoutine(SwitchesItsOwnerOff(owner, &after));
  frames(5);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(h.running());
}

TEST_F(Scheduling, ACallToAnUnknownOperationIsAnErrorLineNotACrash) {
  engine::LogCapture log;
  owner->Schedule("NoSuchThing", 0);
  frames(1);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().level, engine::LogLevel::Error);
}

// A component whose operation has no reflection entry: code schedules it as a member function.
struct Bumper : engine::Component {
  void Bump() { journal().push_back("bump"); }
  // Hands out the base's type info, so this component has no reflected name or operations by which
  // a call could be found.
  const engine::TypeInfo& type() const override { return engine::Component::StaticType(); }
};

TEST_F(Scheduling, CheckedCallsRunInTimeOrderWithNamedOnesAndNeedNoReflectionEntry) {
  auto* bumper = eng.CreateObject("bumper")->Add<Bumper>();
  // Scheduled before the named Ping for the same moment, and so expected ahead of it in the
  // journal.
  bumper->Schedule(&Bumper::Bump, 0.5f);
  owner->Schedule("Ping", 0.5f);
  owner->Schedule(&probe::Probe::Ping, 0.25f);
  EXPECT_TRUE(bumper->IsScheduled(&Bumper::Bump));
  EXPECT_TRUE(owner->IsScheduled(&probe::Probe::Ping));
  EXPECT_TRUE(owner->IsScheduled("Ping")) << "the call by name is still queued";
  // OnFrame has the same signature as Ping, so the answer must depend on which member it is and
  // not just on its type.
  EXPECT_FALSE(owner->IsScheduled(&probe::Probe::OnFrame)) << "another member of the same type";
  frames(15);
  EXPECT_EQ(journal(), std::vector<std::string>{"owner.Ping"});
  EXPECT_FALSE(owner->IsScheduled(&probe::Probe::Ping));
  frames(15);
  EXPECT_EQ(journal(), (std::vector<std::string>{"owner.Ping", "bump", "owner.Ping"}))
      << "same time: in the order they were scheduled";
  EXPECT_FALSE(bumper->IsScheduled(&Bumper::Bump));
}

TEST_F(Scheduling, ACheckedCallIsDroppedWithItsTargetAndRefusedOnAnotherType) {
  auto* bumper = eng.CreateObject("bumper")->Add<Bumper>();
  bumper->Schedule(&Bumper::Bump, 0.1f);
  eng.Destroy(&bumper->node());
  // The call was due at the sixth frame; twelve frames go well past it.
  frames(12);
  EXPECT_TRUE(journal().empty());

  engine::LogCapture log;
  auto* other = eng.CreateObject("other bumper")->Add<Bumper>();
  // Compiles because both are components, but a Bumper is no Probe, and running Ping on it would
  // be undefined. The call must be refused here, before it gets into the queue.
  other->Schedule(&probe::Probe::Ping, 0);
  EXPECT_FALSE(other->IsScheduled(&probe::Probe::Ping));
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().level, engine::LogLevel::Error);
  frames(2);
  EXPECT_TRUE(journal().empty());
}

TEST_F(Scheduling, FixedStepsFollowScaledTime) {
  struct Counter : engine::Component {
    int steps = 0;
    void OnStep() override { ++steps; }
    const engine::TypeInfo& type() const override { return engine::Component::StaticType(); }
  };
  auto* c = eng.CreateObject("fixed")->Add<Counter>();
  frames(1);  // starts it
  // Steps may already have run in the starting frame, so the count is taken relative to this.
  const int base = c->steps;
  frames(60);
  EXPECT_EQ(c->steps - base, 50) << "0.02-s steps, fifty to the second of game time";
  engine::Time::setTimeScale(0);
  frames(60);
  EXPECT_EQ(c->steps - base, 50);
}

}  // namespace
