/*
 * Loads scene text into an engine and checks both outcomes: bad text gives one error line and
 * leaves the running scene alone, good text gives resolved references, the right number of
 * components and filled records. Holder carries one field of each kind under test, and the
 * parametrised cases break these one at a time. The component types a scene names are touched
 * through StaticType before it is loaded. One test also writes a template to a temporary folder
 * and points the asset root there for the length of the load.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "probe.h"

namespace {

struct Spot {
  int x = 0;
  std::string label;
  // Names the keys that an entry of "spots" may hold. Any other key, such as "lable", is an error,
  // and a key left out leaves the member at its initial value.
  static void ReflectRecord(engine::RecordBuilder<Spot>& r) { r.KEL_FIELD(x).KEL_FIELD(label); }
};

class Holder : public engine::Component {
  KEL_COMPONENT(Holder, engine::Component)
 public:
  int count = 0;
  // Written in the scene as a path such as "x/y" and turned into a pointer by the load. A path
  // that leads nowhere fails the load rather than leaving null here.
  engine::Node* friendObject = nullptr;
  // Takes a path with or without the component's name, "x/y:Probe" or "a"; the object found must
  // carry a Probe or the load fails.
  probe::Probe* friendProbe = nullptr;
  std::vector<engine::Node*> many;
  std::vector<Spot> spots;
};
KEL_DEFINE_TYPE(Holder)
void Holder::Reflect(engine::TypeBuilder<Holder>& r) {
  // The member's own name becomes the key in the scene text and the name in error lines, as in
  // Holder.count.
  r.KEL_FIELD(count).KEL_FIELD(friendObject).KEL_FIELD(friendProbe).KEL_FIELD(many).KEL_FIELD(spots);
}

// A record with more entries than a record reader gathers at once, all but one of them unknown.
const char* CrowdedRecord() {
  // Case stores a bare pointer, so the text is built once into a static string that outlives the
  // test runs.
  static const std::string scene = [] {
    std::string spot = R"({"x": 1)";
    // With "x" in front this makes 71 entries, extra0 to extra69 being the unknown ones. Each
    // brings its own leading comma because "x" is already there.
    for (int i = 0; i < 70; ++i) spot += ", \"extra" + std::to_string(i) + "\": 0";
    return R"({"objects": [{"name": "a", "components": [{"type": "Holder", "spots": [)" + spot + "}]}]}]}";
  }();
  return scene.c_str();
}

struct Case {
  const char* what;
  const char* scene;
  // Each piece is searched for separately, so the wording and order around them may change without
  // breaking a case.
  std::vector<std::string> mentions;  // the error line names all of these
};

class SceneFileErrors : public ::testing::TestWithParam<Case> {
 protected:
  SceneFileErrors() {
    engine::SetLogEcho(false);
    probe::Register();
    (void)Holder::StaticType();
  }
  engine::Engine eng;
};

// A good scene is loaded first so that there is something to lose: after the failed load it must
// still be the active one, with its object in place.
TEST_P(SceneFileErrors, NameTheFileTheObjectAndTheFieldAndLeaveTheRunningSceneAlone) {
  ASSERT_TRUE(eng.LoadSceneText(R"({"objects": [{"name": "keep"}]})", "good.json", "good"));
  // Starts after the good load, so that the count of lines below covers the bad load alone.
  engine::LogCapture log;
  EXPECT_FALSE(eng.LoadSceneText(GetParam().scene, "level.json", "bad"));
  // Exactly one line: a single mistake must not set off follow-up errors. It stops the test on
  // failure because the next lines read entry 0.
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  for (const auto& m : GetParam().mentions) EXPECT_NE(line.find(m), std::string::npos) << line << "\n  lacks: " << m;
  EXPECT_EQ(eng.activeScene()->name(), "good");
  EXPECT_NE(eng.Find("keep"), nullptr);
}

// The misspelt keys (cuont, lable, postion) are the input under test and must come back as
// written. Nested objects are named by their path, so b inside a is "a/b", and list entries count
// from zero, so the 4 in ["a", 4] is entry 1. The crowded record asks just for the start "extra",
// which leaves open which of the unknown fields is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        Case{"bad JSON", R"({"objects": [{"name": "a",]})", {"level.json", "JSON"}},
        Case{"unknown component type",
             R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Nope"}]}]}]})",
             {"level.json", "\"a/b\"", "Nope"}},
        Case{"unknown field",
             R"({"objects": [{"name": "a", "components": [{"type": "Holder", "cuont": 3}]}]})",
             {"level.json", "\"a\"", "Holder.cuont", "unknown field"}},
        Case{"dangling reference",
             R"({"objects": [{"name": "a", "components": [{"type": "Holder", "friendObject": "a/ghost"}]}]})",
             {"level.json", "\"a\"", "Holder.friendObject", "a/ghost"}},
        Case{"reference without the component",
             R"({"objects": [{"name": "a", "components": [{"type": "Holder", "friendProbe": "a"}]}]})",
             {"level.json", "\"a\"", "Holder.friendProbe", "Probe"}},
        Case{"wrong type",
             R"({"objects": [{"name": "a", "components": [{"type": "Holder", "count": "three"}]}]})",
             {"level.json", "\"a\"", "Holder.count", "integer"}},
        Case{"wrong type in a list",
             R"({"objects": [{"name": "a", "components": [{"type": "Holder", "many": ["a", 4]}]}]})",
             {"level.json", "Holder.many", "entry 1"}},
        Case{"unknown field in a record",
             R"({"objects": [{"name": "a", "components": [{"type": "Holder", "spots": [{"x": 1}, {"lable": "b"}]}]}]})",
             {"level.json", "Holder.spots", "entry 1", "unknown field \"lable\""}},
        Case{"unknown fields in a crowded record",
             CrowdedRecord(),
             {"level.json", "Holder.spots", "entry 0", "unknown field \"extra"}},
        Case{"unknown object key",
             R"({"objects": [{"name": "a", "postion": [1, 2, 3]}]})",
             {"level.json", "\"a\"", "postion"}}),
    [](const auto& testInfo) {
      // Test names may hold only letters, digits and underscores, so "bad JSON" becomes bad_JSON.
      // Two descriptions that differ just in punctuation would collide.
      std::string n = testInfo.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(SceneFile, ReferencesResolveByPathAndByComponentType) {
  engine::SetLogEcho(false);
  probe::Register();
  (void)Holder::StaticType();
  engine::Engine eng;
  // "h" points at "x/y", which stands later in the text, so references can be resolved only once
  // all objects exist. A leading "." means the holder's own object: "." is "self" and "./kid" is
  // its child.
  ASSERT_TRUE(eng.LoadSceneText(R"({"objects": [
      {"name": "h", "components": [{"type": "Holder", "friendObject": "x/y", "friendProbe": "x/y:Probe", "many": ["x", "h"]}]},
      {"name": "self", "children": [{"name": "kid"}],
       "components": [{"type": "Holder", "friendObject": ".", "many": ["./kid", "."]}]},
      {"name": "x", "children": [{"name": "y", "position": [1, 2, 3], "rotation": [0, 90, 0],
                                  "components": [{"type": "Probe", "label": "why"}]}]}]})",
                                "refs.json", "refs"));
  auto* h = eng.FindPath("h")->Get<Holder>();
  ASSERT_NE(h->friendObject, nullptr);
  EXPECT_EQ(h->friendObject->path(), "x/y");
  ASSERT_NE(h->friendProbe, nullptr);
  EXPECT_EQ(h->friendProbe->label, "why");
  EXPECT_EQ(h->many.size(), 2u);
  // The parent "x" sets no pose, so the world pose of "y" equals the numbers in its own entry. The
  // tolerances leave room for rounding, as the angle goes through a rotation and back.
  EXPECT_NEAR(h->friendObject->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(h->friendObject->transform().position().z, 3, 1e-5);
  auto* self = eng.FindPath("self")->Get<Holder>();
  EXPECT_EQ(self->friendObject, eng.FindPath("self"));
  ASSERT_EQ(self->many.size(), 2u);
  EXPECT_EQ(self->many[0], eng.FindPath("self/kid"));
}

// Gives the labels in the order GetAll returns the components; the comparisons below depend on
// that order too.
std::vector<std::string> ProbeLabels(const engine::Node& object) {
  std::vector<std::string> labels;
  for (auto* p : object.GetAll<probe::Probe>()) labels.push_back(p->label);
  return labels;
}

// Two entries of one type are two components, whether the object is new or made from a template
// (whose own component the first entry configures, and only the first).
TEST(SceneFile, TwoComponentsOfOneTypeOnOneObjectLoadAsTwo) {
  engine::SetLogEcho(false);
  probe::Register();
  const auto dir = std::filesystem::temp_directory_path() / ("kel-twice-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the load reads it.
  std::ofstream(dir / "templates" / "Pair.json")
      << R"({"object": {"name": "Pair", "components": [{"type": "Probe", "label": "made"}]}})";
  // The asset root is shared by the whole process, so it has to be put back for the tests that
  // follow.
  const auto savedRoot = engine::Resources::AssetRoot();
  engine::Resources::SetAssetRoot(dir);
  engine::Engine eng;
  // The result is kept and asserted only after the root is restored and the folder removed; an
  // ASSERT here would leave the test early and skip both.
  const bool loaded = eng.LoadSceneText(R"({"objects": [
      {"name": "plain", "components": [{"type": "Probe", "label": "first"}, {"type": "Probe", "label": "second"}]},
      {"name": "kept", "template": "Pair"},
      {"name": "fromTemplate", "template": "Pair",
       "components": [{"type": "Probe", "label": "configured"}, {"type": "Probe", "label": "added"}]}]})",
                                        "twice.json", "twice");
  engine::Resources::SetAssetRoot(savedRoot);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(ProbeLabels(*eng.FindPath("plain")), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ProbeLabels(*eng.FindPath("kept")), (std::vector<std::string>{"made"}));
  EXPECT_EQ(ProbeLabels(*eng.FindPath("fromTemplate")), (std::vector<std::string>{"configured", "added"}));
}

// Each field of a record takes its own entry wherever it stands, and an entry one field took is
// not seen by another.
TEST(SceneRecords, FieldsReadTheirOwnEntriesInAnyOrder) {
  engine::SetLogEcho(false);
  (void)Holder::StaticType();
  engine::Engine eng;
  // The second entry has its keys in the opposite order to the reflection list, and the third is
  // empty.
  ASSERT_TRUE(eng.LoadSceneText(
      R"({"objects": [{"name": "a", "components": [{"type": "Holder", "spots": [{"x": 1, "label": "one"}, {"label": "two", "x": 2}, {}]}]}]})",
      "level.json", "spots"));
  const auto* h = eng.Find("a")->Get<Holder>();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->spots.size(), 3u);
  EXPECT_EQ(h->spots[0].x, 1);
  EXPECT_EQ(h->spots[0].label, "one");
  EXPECT_EQ(h->spots[1].x, 2);
  EXPECT_EQ(h->spots[1].label, "two");
  // The empty entry still makes a record, and its members keep their initial values.
  EXPECT_EQ(h->spots[2].x, 0);
  EXPECT_EQ(h->spots[2].label, "");
}

}  // namespace
