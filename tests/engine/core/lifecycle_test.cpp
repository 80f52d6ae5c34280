/*
 * Checks when the engine wakes, starts, updates and removes components, and which objects its
 * searches return. Probe components write each call they get into a shared journal as
 * "label.Method", and the tests compare that journal with the expected order. Most tests load a
 * small scene, step 1/60-s frames and clear the journal just before the part they look at.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace probe {
// Registering label lets scene text set it, as the inline scene with "late" does, and so decides
// the name in the journal.
KEL_DEFINE_TYPE(Probe)
void Probe::Reflect(engine::TypeBuilder<Probe>& r) { r.KEL_FIELD(label).KEL_METHOD(Ping); }
}  // namespace probe

namespace {

using probe::journal;

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() {
    engine::SetLogEcho(false);
    probe::Register();
    // The journal lives outside the fixture, so entries from an earlier test would otherwise still
    // be there.
    journal().clear();
  }
  engine::Engine eng;
};

TEST_F(Lifecycle, SceneLoadWakesEveryObjectBeforeAnyStartAndEndsTheOldSceneFirst) {
  ASSERT_TRUE(eng.LoadSceneText(probe::SceneWithProbes({"a", "b"}), "first.json", "first"));
  // Lets the first scene begin and update, so that clearing the journal leaves only the change of
  // scenes to compare.
  eng.Frame(1 / 60.f);
  journal().clear();
  ASSERT_TRUE(eng.LoadSceneText(probe::SceneWithProbes({"c", "d"}), "second.json", "second"));
  eng.Frame(1 / 60.f);
  const std::vector<std::string> expected{
      "a.OnDisabled", "a.OnRemoved", "b.OnDisabled", "b.OnRemoved",  // old scene, before anything new wakes
      "c.OnCreate",   "c.OnEnabled", "d.OnCreate",   "d.OnEnabled",  // every object woken in scene order ...
      "c.OnBegin",    "d.OnBegin",                                   // ... before the first OnBegin
      "c.OnFrame",    "d.OnFrame"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(Lifecycle, InactiveObjectsWakeOnlyWhenActivatedAndStartBeforeTheirFirstUpdate) {
  ASSERT_TRUE(eng.LoadSceneText(
      R"({"objects": [{"name": "p", "children": [{"name": "late", "active": false,
          "components": [{"type": "Probe", "label": "late"}]}]}]})",
      "s.json", "s"));
  eng.Frame(1 / 60.f);
  EXPECT_TRUE(journal().empty());
  // FindPath, because Find skips hidden objects. The wake-up calls arrive inside SetShown, before
  // another frame runs.
  eng.FindPath("p/late")->SetShown(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"late.OnCreate", "late.OnEnabled"}));
  eng.Frame(1 / 60.f);
  EXPECT_EQ(journal().back(), "late.OnFrame");
  eng.FindPath("p")->SetShown(false);  // a parent switched off disables the child
  EXPECT_EQ(journal().back(), "late.OnDisabled");
  // Hiding the parent leaves the child's own flag on: shownInTree also depends on the parents,
  // shownSelf does not.
  EXPECT_FALSE(eng.FindPath("p/late")->shownInTree());
  EXPECT_TRUE(eng.FindPath("p/late")->shownSelf());
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
  ASSERT_TRUE(eng.LoadSceneText(probe::SceneWithProbes({"a", "b"}), "s.json", "s"));
  eng.Frame(1 / 60.f);
  engine::Node* a = eng.FindPath("a");
  eng.Destroy(a);
  EXPECT_EQ(eng.Find("a"), a);  // still there until the frame ends
  eng.Frame(1 / 60.f);
  EXPECT_EQ(eng.Find("a"), nullptr);
  journal().clear();
  eng.DestroyAtOnce(eng.FindPath("b"));
  // No frame has run since the call, so both entries were written before DestroyAtOnce returned.
  EXPECT_EQ(journal(), (std::vector<std::string>{"b.OnDisabled", "b.OnRemoved"}));
  EXPECT_EQ(eng.FindPath("b"), nullptr);
}

// A component whose OnRemoved asks to destroy another object of the same scene (a helper it made).
class Tidy : public engine::Component {
 public:
  // Not owned: the engine may free the helper while this pointer still holds its address.
  engine::Node* helper = nullptr;
  void OnRemoved() override {
    if (helper) engine::Destroy(helper);
  }
};

TEST_F(Lifecycle, DestroyRequestsMadeWhileASceneIsTornDownAreSafe) {
  ASSERT_TRUE(eng.LoadSceneText(probe::SceneWithProbes({"a"}), "s.json", "s"));
  auto* tidy = eng.CreateObject("owner")->Add<Tidy>();
  tidy->helper = eng.CreateObject("helper");
  eng.Frame(1 / 60.f);
  // Tearing down the first scene runs Tidy's OnRemoved, which asks for the helper's removal while
  // that same scene is going away.
  ASSERT_TRUE(eng.LoadSceneText(probe::SceneWithProbes({"b"}), "t.json", "t"));
  eng.Frame(1 / 60.f);  // the queued request for the freed helper must not be carried out
  eng.Frame(1 / 60.f);
  EXPECT_NE(eng.Find("b"), nullptr);
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnlyAndTagsAndTypes) {
  ASSERT_TRUE(eng.LoadSceneText(
      R"({"objects": [{"name": "shown", "tag": "Player", "components": [{"type": "Probe"}]},
                      {"name": "hidden", "tag": "Player", "active": false, "components": [{"type": "Probe"}]}]})",
      "s.json", "s"));
  EXPECT_NE(eng.Find("shown"), nullptr);
  EXPECT_EQ(eng.Find("hidden"), nullptr);
  // Finding it by path shows that the object was loaded and is merely hidden, not missing.
  EXPECT_NE(eng.FindPath("hidden"), nullptr);
  EXPECT_EQ(eng.FindAllTagged("Player").size(), 1u);
  EXPECT_EQ(eng.FindComponents<probe::Probe>().size(), 1u);
}

TEST_F(Lifecycle, PersistentObjectsSurviveSceneChanges) {
  ASSERT_TRUE(eng.LoadSceneText(probe::SceneWithProbes({"keep", "drop"}), "s.json", "s"));
  // Must come before the next load, which removes whatever is not marked, as "drop" shows.
  eng.KeepAcrossScenes(eng.FindPath("keep"));
  ASSERT_TRUE(eng.LoadSceneText(probe::SceneWithProbes({"next"}), "t.json", "t"));
  EXPECT_NE(eng.Find("keep"), nullptr);
  // FindPath also reaches hidden objects, so null means gone, not just switched off.
  EXPECT_EQ(eng.FindPath("drop"), nullptr);
  EXPECT_NE(eng.Find("next"), nullptr);
}

}  // namespace
