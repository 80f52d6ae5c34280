#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "probe.h"

namespace {

// A kind made from the probe: the probe's list must hold it too.
class LoudProbe : public probe::Probe {
  KEL_COMPONENT(LoudProbe, probe::Probe)
};
KEL_DEFINE_TYPE(LoudProbe)
void LoudProbe::Reflect(engine::TypeBuilder<LoudProbe>&) {}

// What the kept list must match: every live probe, shown or not, in the engine's order.
std::vector<engine::Component*> Expected(const engine::Engine& eng) {
  std::vector<engine::Component*> out;
  for (engine::Component* c : eng.components())
    if (c && c->type().isA(probe::Probe::StaticType())) out.push_back(c);
  return out;
}

constexpr const char* kScene =
    R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                    {"name": "B", "components": [{"type": "LoudProbe"}],
                     "children": [{"name": "C", "components": [{"type": "Probe"}]}]}]})";

TEST(ComponentsOfType, TheKeptListFollowsEveryJoinAndLeaveInTheEnginesOrder) {
  engine::SetLogEcho(false);
  (void)LoudProbe::StaticType();
  engine::Engine eng;
  ASSERT_TRUE(eng.LoadSceneText(kScene, "s.json", "s"));
  const auto& list = [&eng]() -> const std::vector<engine::Component*>& {
    return eng.ComponentsOfType(probe::Probe::StaticType());
  };
  EXPECT_EQ(list().size(), 3u);
  EXPECT_EQ(list(), Expected(eng));

  // Added after the list was first asked for, on a shown object and on a hidden one.
  engine::Node* d = eng.CreateObject("D");
  d->Add<LoudProbe>();
  engine::Node* hidden = eng.CreateObject("Hidden");
  hidden->SetShown(false);
  hidden->Add<probe::Probe>();
  EXPECT_EQ(list(), Expected(eng));

  // A component removed, an object with a child removed, within a frame and at once.
  eng.Destroy(eng.Find("A")->Get<probe::Probe>());
  eng.Frame(1 / 60.f);
  EXPECT_EQ(list(), Expected(eng));
  eng.DestroyAtOnce(eng.Find("B"));
  EXPECT_EQ(list(), Expected(eng));
  eng.Frame(1 / 60.f);  // the engine's own list closes its holes
  EXPECT_EQ(list(), Expected(eng));
  EXPECT_EQ(list().size(), 2u);

  // A new scene: the old one's probes leave, the new one's join.
  ASSERT_TRUE(eng.LoadSceneText(kScene, "s.json", "s"));
  EXPECT_EQ(list(), Expected(eng));
  EXPECT_EQ(list().size(), 3u);
}

// What FindComponent and FindComponents must answer: a walk of every live component on a shown
// object, in the engine's order.
std::vector<engine::Component*> ShownByWalking(const engine::Engine& eng, const engine::TypeInfo& type) {
  std::vector<engine::Component*> out;
  for (engine::Component* c : eng.components())
    if (c && !c->isDestroyed() && c->node().shownInTree() && c->type().isA(type)) out.push_back(c);
  return out;
}

TEST(ComponentsOfType, FindsKeepTheirAnswerOnlyWhileNothingJoinsOrLeaves) {
  engine::SetLogEcho(false);
  (void)LoudProbe::StaticType();
  engine::Engine eng;
  ASSERT_TRUE(eng.LoadSceneText(kScene, "s.json", "s"));
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"the scene's start", [] {}},
      {"the first probe hidden", [&] { eng.Find("A")->SetShown(false); }},
      {"a probe added before any shown one in the tree, after in the engine's order",
       [&] { eng.FindPath("A")->Add<LoudProbe>(); }},
      {"the first probe shown again", [&] { eng.FindPath("A")->SetShown(true); }},
      {"a probe marked for removal", [&] { eng.Destroy(eng.Find("A")->Get<probe::Probe>()); }},
      {"that frame's end", [&] { eng.Frame(1 / 60.f); }},
      {"an object with a child removed at once", [&] { eng.DestroyAtOnce(eng.Find("B")); }},
      {"the engine's list closing its holes", [&] { eng.Frame(1 / 60.f); }},
      {"a new scene", [&] { ASSERT_TRUE(eng.LoadSceneText(kScene, "s.json", "s")); }},
  };
  for (const auto& [what, change] : steps) {
    change();
    // Asked three times: the first two walk, the third may answer from what it kept.
    for (int ask = 0; ask < 3; ++ask) {
      for (const engine::TypeInfo* type : {&probe::Probe::StaticType(), &LoudProbe::StaticType()}) {
        const std::vector<engine::Component*> expected = ShownByWalking(eng, *type);
        EXPECT_EQ(eng.FindComponents(*type), expected) << what << ", question " << ask;
        EXPECT_EQ(eng.FindComponent(*type), expected.empty() ? nullptr : expected.front())
            << what << ", question " << ask;
      }
    }
  }
}

}  // namespace
