/*
 * Loads scene text into a headless engine and checks that a faulty animation component fails the
 * whole load with an error pointing at the fault, and that sound clips and controllers are built,
 * reused and found by name. The malformed cases run from a table, each on a fresh fixture. The
 * outcome is read from the log through lastError(), which returns the newest error, so a test that
 * loads several faulty scenes clears the log before each. Tests of shared files point the asset
 * root at a temporary directory and put the old root back afterwards.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "fixture.h"

namespace animation_test {
namespace {

struct MalformedCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* label;
  const char* component;  // one component of the object "Actor"
  // Pieces of the error message, each searched for separately: their order and the text between
  // them are not checked.
  std::vector<std::string> mentions;
};

class MalformedSceneTest : public AnimationFixture, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedSceneTest, FailsWithAnErrorNamingTheField) {
  const MalformedCase& c = GetParam();
  const json doc = {
      {"objects", json::array({{{"name", "Actor"}, {"components", json::array({json::parse(c.component)})}}})}};
  // Calls the engine directly because load() expects success and would fail the test by itself.
  EXPECT_FALSE(eng.LoadSceneText(doc.dump(), "house.json", "house"));
  // One bad component must cost the whole object: no half-built Actor may be left for Find.
  EXPECT_EQ(eng.Find("Actor"), nullptr);
  const std::string error = lastError();
  EXPECT_NE(error.find("house.json: object \"Actor\""), std::string::npos) << error;
  for (const std::string& m : c.mentions)
    EXPECT_NE(error.find(m), std::string::npos) << "want \"" << m << "\" in " << error;
}

// Each component here must itself be valid JSON, since the test parses it before wrapping it in a
// scene; the fault lies in what the fields hold. Entries in the messages count from zero, so
// "entry 1" of the keys is the second key. The number cases fit the JSON parser's types but not
// the engine's: 1e300 and 1e39 are fine as doubles yet past a float's 3.4e38, and 4294967297 is
// 2^32 + 1, which cut to 32 bits would quietly become 1.
const MalformedCase kMalformed[] = {
    {"KeyWithoutTime",
     R"({ "type": "Animation", "clips": [ { "name": "door", "curves": [ { "keys": [[0, 0, 0, 0], [90, 0, 0]] } ] } ] })",
     {"field \"Animation.clips\"", "entry 0: curves: entry 0: keys: entry 1", "expected 4 numbers"}},
    {"KeysOutOfOrder",
     R"({ "type": "Animation", "clips": [ { "name": "door", "curves": [ { "keys": [[1, 0, 0, 0], [0.5, 0, 90, 0]] } ] } ] })",
     {"field \"Animation.clips\"", "keys: entry 1", "key times must increase (0.5 s after 1 s)"}},
    {"MisspeltClipField",
     R"({ "type": "Animation", "clips": [ { "name": "door", "lenght": 1 } ] })",
     {"field \"Animation.clips\"", "unknown field \"lenght\""}},
    {"UnknownProperty",
     R"({ "type": "Animation", "clips": [ { "name": "a", "curves": [ { "property": "colour", "keys": [[0, 0, 0, 0]] } ] } ] })",
     {"curves: entry 0: property", "unknown value \"colour\""}},
    {"ClipListedTwice",
     R"({ "type": "Animation", "clips": [ { "name": "Idle" }, { "name": "Idle" } ] })",
     {"field \"Animation.clips\"", "clip \"Idle\" is listed twice"}},
    {"EventWithoutFunction",
     R"({ "type": "Animation", "clips": [ { "name": "a", "events": [ { "time": 0 } ] } ] })",
     {"events: entry 0: function"}},
    {"EventPastTheEnd",
     R"({ "type": "Animation", "clips": [ { "name": "a", "length": 1, "events": [ { "time": 2, "function": "f" } ] } ] })",
     {"length", "beyond the clip's length"}},
    {"UnknownWrapMode",
     R"({ "type": "Animation", "wrapMode": "Bounce" })",
     {"field \"Animation.wrapMode\"", "\"Bounce\""}},
    {"MissingSharedClip",
     R"({ "type": "Animation", "clips": [ "no-such-clip" ] })",
     {"field \"Animation.clips\"", "no shared animation file \"no-such-clip\""}},
    {"SharedNameClimbingOut",
     R"({ "type": "Animator", "controller": "../../secrets" })",
     {"field \"Animator.controller\"", "no shared animation file"}},
    {"TransitionToUnknownState",
     R"({ "type": "Animator", "controller": { "states": [ { "name": "Idle" } ],
          "transitions": [ { "from": "Idle", "to": "Run", "hasExitTime": true } ] } })",
     {"field \"Animator.controller\"", "transitions: entry 0: to: no state \"Run\""}},
    {"ConditionOnWrongType",
     R"({ "type": "Animator", "controller": { "parameters": [ { "name": "state", "type": "Int" } ],
          "states": [ { "name": "Idle" }, { "name": "Talk" } ],
          "transitions": [ { "to": "Talk", "conditions": [ { "parameter": "state", "mode": "If" } ] } ] } })",
     {"transitions: entry 0: conditions: entry 0: mode", "If needs a Bool parameter; \"state\" is an Int"}},
    {"ConditionOnUnknownParameter",
     R"({ "type": "Animator", "controller": { "states": [ { "name": "Idle" } ],
          "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "IsGrounded" } ] } ] } })",
     {"conditions: entry 0: parameter", "no parameter \"IsGrounded\""}},
    {"TransitionThatWouldFireAtOnce",
     R"({ "type": "Animator", "controller": { "states": [ { "name": "A" }, { "name": "B" } ],
          "transitions": [ { "from": "A", "to": "B" } ] } })",
     {"transitions: entry 0: conditions", "needs conditions or an exit time"}},
    {"DefaultOfWrongType",
     R"({ "type": "Animator", "controller": { "parameters": [ { "name": "babypick", "type": "Bool", "default": 1 } ],
          "states": [ { "name": "Idle" } ] } })",
     {"parameters: entry 0: default", "expected true or false"}},
    {"FloatDefaultPastAFloat",
     R"({ "type": "Animator", "controller": { "parameters": [ { "name": "speed", "type": "Float", "default": 1e300 } ],
          "states": [ { "name": "Idle" } ] } })",
     {"parameters: entry 0: default", "number out of range"}},
    {"IntDefaultPastAnInt",
     R"({ "type": "Animator", "controller": { "parameters": [ { "name": "state", "type": "Int", "default": 4294967297 } ],
          "states": [ { "name": "Idle" } ] } })",
     {"parameters: entry 0: default", "integer out of range"}},
    {"PositionPastAFloat",
     R"({ "type": "Animation", "clips": [ { "name": "c", "curves": [ { "property": "position", "keys": [[0, 1e39, 0, 0]] } ] } ] })",
     {"Animation.clips"}},
    {"DuplicateState",
     R"({ "type": "Animator", "controller": { "states": [ { "name": "Idle" }, { "name": "Idle" } ] } })",
     {"states: entry 1: name", "\"Idle\" is used twice"}},
    {"NoStates", R"({ "type": "Animator", "controller": { "states": [] } })", {"states", "at least one state"}},
    {"UnknownDefaultState",
     R"({ "type": "Animator", "controller": { "states": [ { "name": "Idle" } ], "defaultState": "Walk" } })",
     {"defaultState", "no state \"Walk\""}},
    {"UnknownUpdateMode", R"({ "type": "Animator", "updateMode": "Fast" })", {"field \"Animator.updateMode\""}},
};

// A case runs under a name such as
// Cases/MalformedSceneTest.FailsWithAnErrorNamingTheField/NoStates, which a test filter can pick
// out.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedSceneTest, ::testing::ValuesIn(kMalformed),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// A description written out in a scene is built once for every load that holds those very bytes;
// a load of other bytes never gets it, and a faulty one fails every load, not only the first.
TEST_F(AnimationFixture, AWrittenOutDescriptionIsBuiltOnceForTheSameBytesOnly) {
  // The last key's time is all that differs between two results. The clip states no length, so
  // that key sets it: swing(2) gives a clip of 2 s.
  const auto swing = [](int seconds) {
    return json::parse(R"([ { "type": "Animation", "playAutomatically": false, "clips": [ { "name": "swing",
        "curves": [ { "property": "rotation", "keys": [[0, 0, 0, 0], [)" +
                       std::to_string(seconds) + R"(, 0, 90, 0]] } ] } ] } ])");
  };
  const auto clipOf = [](engine::Node* o) { return o ? o->Get<engine::Animation>()->GetClip("swing") : nullptr; };
  const engine::AnimationClip* first = clipOf(load(swing(1)));
  ASSERT_NE(first, nullptr);
  // Compares addresses, not contents: an equal clip built a second time would fail here.
  EXPECT_EQ(clipOf(load(swing(1))), first) << "the same bytes, loaded again";
  const engine::AnimationClip* longer = clipOf(load(swing(2)));
  ASSERT_NE(longer, nullptr);
  EXPECT_NE(longer, first);
  EXPECT_FLOAT_EQ(engine::ClipLength(*longer), 2.f);
  // Going back to the 1-s text after the 2-s one shows that the bytes pick the clip, not whichever
  // was built last.
  EXPECT_FLOAT_EQ(engine::ClipLength(*clipOf(load(swing(1)))), 1.f);

  // The second key lies at 0.5 s, before the first at 1 s, so building the clip fails although the
  // text parses.
  const json broken = json::parse(R"([ { "type": "Animation", "clips": [ { "name": "swing",
      "curves": [ { "keys": [[1, 0, 0, 0], [0.5, 0, 90, 0]] } ] } ] } ])");
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Without this, the second attempt could pass on the message the first one left in the log.
    log.clear();
    const json doc = {{"objects", {{{"name", "Door"}, {"components", broken}}}}};
    EXPECT_FALSE(eng.LoadSceneText(doc.dump(), "house.json", "house")) << "attempt " << attempt;
    EXPECT_NE(lastError().find("key times must increase"), std::string::npos) << lastError();
  }
}

// Shared files under animation/ are found by name, and a fault inside one names that file.
class SharedFileTest : public AnimationFixture {
 protected:
  // The old root has to be read before the body replaces it, or the destructor would have nothing
  // to restore.
  SharedFileTest() : saved_(engine::Resources::AssetRoot()) {
    // The process id keeps test processes running at the same time out of each other's directory.
    root_ = std::filesystem::temp_directory_path() / ("kel-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "animation");
    engine::Resources::SetAssetRoot(root_);
  }
  ~SharedFileTest() override {
    // Restored before the directory goes, so that the asset root never names a deleted path.
    engine::Resources::SetAssetRoot(saved_);
    std::filesystem::remove_all(root_);
  }
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the next load reads it. The name comes without ".json", just as scenes refer to it.
    std::ofstream(root_ / "animation" / (name + ".json")) << text;
  }

  std::filesystem::path saved_, root_;
};

TEST_F(SharedFileTest, ControllersAndClipsComeFromSharedFiles) {
  write("door", R"({ "name": "door", "curves": [ { "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]] } ] })");
  write("walker", R"({ "parameters": [ { "name": "state", "type": "Int" } ], "states": [ { "name": "Idle" } ] })");
  engine::Node* o = load(json::parse(R"([ { "type": "Animation", "clips": [ "door" ], "playAutomatically": false },
                                                { "type": "Animator", "controller": "walker" } ])"));
  ASSERT_NE(o, nullptr);
  auto* a = o->Get<engine::Animation>();
  ASSERT_TRUE(a->Play("door"));
  // 60 frames of 1/60 s add up to 1 s, the time of the 90-degree key; the tolerance below absorbs
  // the rounding of the summed steps.
  frames(60);
  EXPECT_NEAR(o->transform().localEulerAngles().y, 90.f, 1e-2f);
  // Only walker.json declares "state", so finding it proves that the controller came from the
  // file.
  EXPECT_TRUE(o->Get<engine::Animator>()->HasParameter("state"));
  // Written back by name, not inlined.
  const auto* field = engine::Animator::StaticType().field("controller");
  EXPECT_EQ(field->dump(*o->Get<engine::Animator>()), json("walker"));
}

TEST_F(SharedFileTest, AFaultInASharedFileNamesTheFile) {
  // Three kinds of fault: here valid JSON with an empty key list, next text that is no JSON at
  // all, and last a number that is too large.
  write("broken", R"({ "name": "broken", "curves": [ { "keys": [] } ] })");
  write("notjson", "{ name: ");
  // 1e400 is past even a double, so parsing the text fails. It has to be written as raw text:
  // json::parse in the test itself would throw on it.
  write("overflowing",
        R"({ "name": "overflowing", "curves": [ { "property": "rotation", "keys": [[0, 1e400, 0, 0]] } ] })");
  for (const char* clip : {"broken", "notjson", "overflowing"}) {
    log.clear();
    const json doc = {{"objects", {{{"name", "Door"}, {"components", {{{"type", "Animation"}, {"clips", {clip}}}}}}}}};
    EXPECT_FALSE(eng.LoadSceneText(doc.dump(), "house.json", "house"));
    EXPECT_NE(lastError().find("field \"Animation.clips\""), std::string::npos) << lastError();
    // The scene's field alone would not tell where to look, so the message must also hold the
    // shared file's full path.
    EXPECT_NE(lastError().find((root_ / "animation" / (std::string(clip) + ".json")).string()), std::string::npos)
        << lastError();
  }
}

}  // namespace
}  // namespace animation_test
