/*
 * Checks components of which one copy may exist and which outlive a scene change. Two sample types
 * hand themselves to the SingleInstance helper when created, each with its own static reference
 * and its own moment of removal for a second copy. The test loads the same scene text twice, so
 * every object meets an earlier copy of itself, and then checks who survived and with which state.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace {

// Two persistent kinds: removed at once (reference cleared on destruction) and removed at the end
// of the frame (reference kept).
class KeepsFirst : public engine::Component {
  KEL_COMPONENT(KeepsFirst, engine::Component)
 public:
  static engine::Ref<KeepsFirst> instance;
  int starts = 0, updates = 0, state = 0;
  void OnCreate() override { engine::SingleInstance<KeepsFirst>::OnCreated(*this, instance); }
  void OnBegin() override { ++starts; }
  void OnFrame() override { ++updates; }
  // Passes the component along with the reference, so the helper can tell the registered copy from
  // a newcomer. Removing a newcomer must leave the reference to the first copy in place.
  void OnRemoved() override { engine::SingleInstance<KeepsFirst>::OnDestroyed(*this, instance); }
};
engine::Ref<KeepsFirst> KeepsFirst::instance;
KEL_DEFINE_TYPE(KeepsFirst)
void KeepsFirst::Reflect(engine::TypeBuilder<KeepsFirst>&) {}

class LateRemoval : public engine::Component {
  KEL_COMPONENT(LateRemoval, engine::Component)
 public:
  static engine::Ref<LateRemoval> Instance;
  // Static, so it counts creations across all copies: the first one and the later newcomer make 2.
  static int awakes;
  void OnCreate() override {
    ++awakes;
    engine::SingleInstance<LateRemoval>::OnCreated(*this, Instance, engine::NewcomerRemoval::EndOfFrame);
  }
};
engine::Ref<LateRemoval> LateRemoval::Instance;
int LateRemoval::awakes = 0;
KEL_DEFINE_TYPE(LateRemoval)
void LateRemoval::Reflect(engine::TypeBuilder<LateRemoval>&) {}

constexpr const char* kScene =
    R"({"objects": [{"name": "Keeper", "components": [{"type": "KeepsFirst"}]},
                    {"name": "Ads", "components": [{"type": "LateRemoval"}]}]})";

TEST(SingleInstance, ANewcomerRemovedAtOnceRunsNoStartNoUpdateAndTheFirstKeepsItsState) {
  engine::SetLogEcho(false);
  (void)KeepsFirst::StaticType();
  (void)LateRemoval::StaticType();
  engine::Engine eng;
  ASSERT_TRUE(eng.LoadSceneText(kScene, "s.json", "s"));
  eng.Frame(1 / 60.f);
  KeepsFirst* first = KeepsFirst::instance.get();
  LateRemoval* firstAds = LateRemoval::Instance.get();
  ASSERT_NE(first, nullptr);
  // A value no new copy would have; finding it after the second load proves that the first
  // component was kept and not replaced by an equal one.
  first->state = 42;

  ASSERT_TRUE(eng.LoadSceneText(kScene, "s.json", "s"));  // the scene entered again
  EXPECT_EQ(eng.FindComponents<KeepsFirst>().size(), 1u) << "the newcomer is gone inside its creation";
  // Both copies exist at this point, the survivor and the newcomer. The frame below has to run to
  // its end before the count falls to 1.
  EXPECT_EQ(eng.FindComponents<LateRemoval>().size(), 2u) << "the late kind stays until the frame ends";
  eng.Frame(1 / 60.f);
  EXPECT_EQ(eng.FindComponents<LateRemoval>().size(), 1u);
  EXPECT_EQ(KeepsFirst::instance.get(), first);
  EXPECT_EQ(first->state, 42);
  EXPECT_EQ(first->starts, 1);
  EXPECT_EQ(LateRemoval::Instance.get(), firstAds);
  EXPECT_EQ(LateRemoval::awakes, 2);

  // The pointer "first" must not be used after this call. Only the static reference is looked at,
  // and it has to read as empty.
  eng.DestroyAtOnce(&first->node());
  EXPECT_FALSE(KeepsFirst::instance) << "cleared with its copy";
}

}  // namespace
