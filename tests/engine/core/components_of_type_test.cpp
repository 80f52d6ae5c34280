#include <gtest/gtest.h>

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

}  // namespace
