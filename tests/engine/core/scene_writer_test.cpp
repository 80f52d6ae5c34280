/*
 * Passes scene text through SceneWriter and compares the returned text, or the returned error,
 * with what is expected. A success has an empty error, a failure has an empty text. Table and its
 * Leg records mostly start from values other than zero, so the tests tell "equal to a new
 * component's value" apart from "equal to zero". The expected texts are compared character by
 * character, which pins the layout and the order of keys as well.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

struct Leg {
  // Entries are compared with this start value, so "length": 1 is dropped and "length": 2 is
  // written.
  float length = 1;
  std::string name = "leg";
  engine::Node* foot = nullptr;
  static void ReflectRecord(engine::RecordBuilder<Leg>& r) { r.KEL_FIELD(length).KEL_FIELD(name).KEL_FIELD(foot); }
};

class Table : public engine::Component {
  KEL_COMPONENT(Table, engine::Component)
 public:
  int seats = 4;
  // Floats just above 0.75 lie about 0.00000006 apart, so the 0.7500001 used below is a different
  // value and has to be kept with all its digits.
  float height = 0.75f;
  bool folded = false;
  std::string label;
  glm::vec3 colour{1, 0.5f, 0.25f};
  std::vector<int> drawers;
  std::vector<Leg> legs;
  // A null here is what a new Table has, so "lamp": null is left out, while a path such as "Room"
  // is written.
  engine::Node* lamp = nullptr;
};
KEL_DEFINE_TYPE(Table)
void Table::Reflect(engine::TypeBuilder<Table>& r) {
  r.KEL_FIELD(seats)
      .KEL_FIELD(height)
      .KEL_FIELD(folded)
      .KEL_FIELD(label)
      .KEL_FIELD(colour)
      .KEL_FIELD(drawers)
      .KEL_FIELD(legs)
      .KEL_FIELD(lamp);
}

engine::SceneWriteResult Write(const std::string& scene) {
  (void)Table::StaticType();
  // The ordered variant keeps keys as the text has them; the plain json type would sort them and
  // lose the file's order. Parsing throws on malformed text, so the bad inputs below must still be
  // valid JSON.
  return engine::SceneWriter::Write(nlohmann::ordered_json::parse(scene), "room.json");
}

// What equals a new component's, record's or object's value goes; what differs, and every
// reference, stays, in the order the file gave it.
TEST(SceneWriter, LeavesOutExactlyWhatALoadWouldNotChange) {
  // The first Table matches a new one in every field and shrinks to its type. In the second,
  // "legs" stays after "lamp" because the text has it so, although Table::Reflect lists them the
  // other way round. Its first leg shrinks to {} but is not removed, since that would turn two
  // legs into one.
  const auto written = Write(R"({"objects": [
      {"name": "Room", "tag": "", "layer": 0, "active": true, "position": [0, 0.0, 0], "rotation": [0, 0, 0],
       "scale": [1, 1, 1.0], "components": [], "children": [
        {"name": "Table", "active": false, "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [1, 2, 1], "tag": "t",
         "layer": 5, "components": [
          {"type": "Table", "seats": 4, "height": 0.75, "folded": false, "label": "", "colour": [1, 0.5, 0.25],
           "drawers": [], "lamp": null},
          {"type": "Table", "seats": 6, "height": 0.7500001, "folded": true, "label": "big", "colour": [1, 0.5, 0.3],
           "drawers": [0], "lamp": "Room",
           "legs": [{"length": 1, "name": "leg", "foot": null}, {"length": 2, "name": "leg", "foot": "Room"}]}]}]}]})");
  ASSERT_EQ(written.error, "");
  EXPECT_EQ(written.text, R"({
  "objects": [
    {
      "name": "Room",
      "children": [
        {
          "name": "Table",
          "active": false,
          "position": [1, 0, 0],
          "rotation": [0, 90, 0],
          "scale": [1, 2, 1],
          "tag": "t",
          "layer": 5,
          "components": [
            {"type": "Table"},
            {
              "type": "Table",
              "seats": 6,
              "height": 0.7500001,
              "folded": true,
              "label": "big",
              "colour": [1, 0.5, 0.3],
              "drawers": [0],
              "lamp": "Room",
              "legs": [
                {},
                {"length": 2, "foot": "Room"}
              ]
            }
          ]
        }
      ]
    }
  ]
}
)");
  // The written file is its own fixed point: writing it again changes nothing.
  EXPECT_EQ(Write(written.text).text, written.text);
}

// A template can set values of its own, so "active": true or "seats": 4 may be there to override
// it. Dropping them for matching a new object's or component's values could change what a load
// gives.
TEST(SceneWriter, KeepsAllThatAnObjectMadeFromATemplateSays) {
  const auto written = Write(
      R"({"objects": [{"name": "Ad", "template": "Banner", "active": true, "components": [{"type": "Table", "seats": 4}]}]})");
  ASSERT_EQ(written.error, "");
  EXPECT_EQ(written.text, R"({
  "objects": [
    {
      "name": "Ad",
      "template": "Banner",
      "active": true,
      "components": [
        {"type": "Table", "seats": 4}
      ]
    }
  ]
}
)");
}

TEST(SceneWriter, BadInputIsRefusedNamingTheObjectAndTheField) {
  // The paired strings must all occur in the error. The inputs go from an unknown type and a
  // misspelt field through wrong types to a position with two numbers and a file without
  // "objects".
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Nope"}]}]}]})",
       {"room.json", "\"a/b\"", "Nope"}},
      {R"({"objects": [{"name": "a", "components": [{"type": "Table", "saets": 3}]}]})",
       {"\"a\"", "Table.saets", "unknown field"}},
      {R"({"objects": [{"name": "a", "components": [{"type": "Table", "seats": "three"}]}]})",
       {"\"a\"", "Table.seats", "integer"}},
      {R"({"objects": [{"name": "a", "components": [{"type": "Table", "legs": [{"length": "x"}]}]}]})",
       {"Table.legs", "entry 0", "length"}},
      {R"({"objects": [{"name": "a", "position": [1, 2]}]})", {"\"a\"", "position"}},
      {R"({"things": []})", {"room.json", "objects"}},
  };
  for (const auto& [scene, mentions] : cases) {
    const auto written = Write(scene);
    // A refusal returns no text at all, so a caller cannot mistake part of a scene for the whole.
    EXPECT_EQ(written.text, "") << scene;
    for (const auto& m : mentions)
      EXPECT_NE(written.error.find(m), std::string::npos) << written.error << "\n  lacks: " << m;
  }
}

}  // namespace
