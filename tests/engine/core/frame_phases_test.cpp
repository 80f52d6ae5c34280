// Who is called in each per-frame moment: only the types that override it, in the order their
// components joined, through destroys and late joiners; and systems that appear mid-phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace phases {

std::vector<std::string>& heard() {
  static std::vector<std::string> h;
  return h;
}

// Hears OnFrame and OnLateFrame.
class Looker : public engine::Component {
  KEL_COMPONENT(Looker, engine::Component)
 public:
  std::string label;
  void OnFrame() override { heard().push_back(label + ".frame"); }
  void OnLateFrame() override { heard().push_back(label + ".late"); }
};
// Hears OnStep only.
class Stepper : public engine::Component {
  KEL_COMPONENT(Stepper, engine::Component)
 public:
  std::string label;
  void OnStep() override { heard().push_back(label + ".step"); }
};
// Overrides nothing of its own but inherits Looker's moments.
class QuietLooker : public Looker {
  KEL_COMPONENT(QuietLooker, Looker)
};
// Overrides no per-frame moment.
class Idle : public engine::Component {
  KEL_COMPONENT(Idle, engine::Component)
};

KEL_DEFINE_TYPE(Looker)
void Looker::Reflect(engine::TypeBuilder<Looker>&) {}
KEL_DEFINE_TYPE(Stepper)
void Stepper::Reflect(engine::TypeBuilder<Stepper>&) {}
KEL_DEFINE_TYPE(QuietLooker)
void QuietLooker::Reflect(engine::TypeBuilder<QuietLooker>&) {}
KEL_DEFINE_TYPE(Idle)
void Idle::Reflect(engine::TypeBuilder<Idle>&) {}

}  // namespace phases

namespace {

using engine::PhaseBit;
using phases::heard;

TEST(FramePhases, TypesRecordTheMomentsTheyOrABaseOverride) {
  struct Case {
    const engine::TypeInfo& type;
    unsigned phases;
  };
  const Case cases[] = {
      {phases::Looker::StaticType(), PhaseBit(engine::kPhaseFrame) | PhaseBit(engine::kPhaseLateFrame)},
      {phases::Stepper::StaticType(), PhaseBit(engine::kPhaseStep)},
      {phases::QuietLooker::StaticType(), PhaseBit(engine::kPhaseFrame) | PhaseBit(engine::kPhaseLateFrame)},
      {phases::Idle::StaticType(), 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.name);
    EXPECT_EQ(c.type.framePhases, c.phases);
  }
}

class Phases : public ::testing::Test {
 protected:
  Phases() {
    engine::SetLogEcho(false);
    heard().clear();
  }
  template <class T>
  T* add(const std::string& label) {
    T* c = eng.CreateObject(label)->Add<T>();
    c->label = label;
    return c;
  }
  // Fixed steps are 0.02 s: a 0.02-s frame holds exactly one.
  void frame() { eng.Frame(0.02f); }
  engine::Engine eng;
};

TEST_F(Phases, EachMomentCallsItsOwnTypesInJoinOrderThroughDestroysAndJoins) {
  add<phases::Looker>("a");
  auto* b = add<phases::Stepper>("b");
  eng.CreateObject("idle")->Add<phases::Idle>();
  add<phases::Looker>("c");
  frame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"b.step", "a.frame", "c.frame", "a.late", "c.late"}));

  heard().clear();
  eng.Destroy(&b->node());
  add<phases::Stepper>("d");  // joins during no frame: starts with the next one
  frame();                    // b still steps: its destroy waits for the end of this frame
  frame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"b.step", "d.step", "a.frame", "c.frame", "a.late", "c.late", "d.step",
                                               "a.frame", "c.frame", "a.late", "c.late"}));

  heard().clear();
  eng.FindPath("a")->SetShown(false);
  frame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"d.step", "c.frame", "c.late"}));
}

// Writes down its own phases; the first one may create another system mid-phase.
class Journal : public engine::EngineSystem {
 public:
  Journal(std::string label, int order) : label_(std::move(label)), order_(order) {}
  int order() const override { return order_; }
  void onUpdate() override {
    heard().push_back(label_ + ".update");
    if (onUpdateDo) onUpdateDo();
  }
  void onLateUpdate() override { heard().push_back(label_ + ".late"); }
  std::function<void()> onUpdateDo;

 private:
  std::string label_;
  int order_;
};
struct First : Journal {
  explicit First(engine::Engine&) : Journal("first", 0) {}
};
struct Second : Journal {
  explicit Second(engine::Engine&) : Journal("second", 5) {}
};
// Sorts before both.
struct Newcomer : Journal {
  explicit Newcomer(engine::Engine&) : Journal("newcomer", -5) {}
};

TEST_F(Phases, SystemMadeDuringAPhaseJoinsFromTheNextPhaseAndNobodyRunsTwice) {
  eng.system<First>().onUpdateDo = [this] { (void)eng.system<Newcomer>(); };
  (void)eng.system<Second>();
  frame();
  EXPECT_EQ(heard(), (std::vector<std::string>{"first.update", "second.update",  // the newcomer waits ...
                                               "newcomer.late", "first.late", "second.late"}));  // ... until here
}

}  // namespace
