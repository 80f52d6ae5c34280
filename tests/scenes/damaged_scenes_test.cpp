// Damaged copies of the real main game scene: each one is refused with one clear line naming the
// file, the object and the field, and the scene that was running stays.
#include <functional>

#include "scene_damage.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

// One way to damage the scene. The test's name is made from what, apply edits a copy of the scene,
// and mentions lists the pieces the error line must contain.
struct Damage {
  const char* what;
  std::function<void(json& scene)> apply;
  std::vector<std::string> mentions;
};

// Returns a reference into the scene, so edits made through it damage the scene itself. It throws
// when the component is missing, so a case whose target is gone fails with that name instead of
// following a null pointer.
json& manager(json& scene, const char* type = "gamemanager") {
  json* c = scene_damage::FindComponent(scene["objects"], type);
  if (!c) throw std::runtime_error(std::string("no ") + type + " in the main game scene");
  return *c;
}

json& words(json& scene) { return manager(scene, "ActionWords")["words"]; }

// Builds the text of nested objects by growing the opening and closing halves together. Two levels
// give {"name": "n", "children": [{"name": "n", "children": []}]}, the innermost list being empty.
std::string deepChildren(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"({"name": "n", "children": [)";
    close += "]}";
  }
  return open + close;
}

class DamagedMainGame : public testing_support::GameFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedMainGame, IsRefusedWithOneLineNamingFileObjectAndField) {
  // Puts a good scene in place first; its name, "good", is what the last check expects to find
  // still there.
  ASSERT_TRUE(eng.LoadSceneText(R"({"objects": [{"name": "keep"}]})", "good.json", "good"));
  // Each case damages its own copy, so no damage carries over to the next one.
  json scene = scene_damage::SceneJson("main_game.json");
  GetParam().apply(scene);
  // Starts after the good load and the edit, so exactly one line must come from the refused load.
  engine::LogCapture loadLog;  // the damaged load's lines only
  EXPECT_FALSE(eng.LoadSceneText(scene.dump(), "main_game.json", "main game"));
  ASSERT_EQ(loadLog.lines().size(), 1u);
  scene_damage::ExpectClearError(loadLog.lines()[0].text, GetParam().mentions);
  EXPECT_EQ(sceneName(), "good");
}

// The indexes rely on the real scene's contents. The word list has 21 entries, 0 to 20, so a
// pushed copy of entry 3 becomes entry 21, and erasing entry 20 leaves "toydrop" without a word.
// The short lists mostly end one below their minimum: TPS needs 3 and keeps 2. The last case puts
// 200000 numbers where an integer belongs, and the "..." shows that the message must shorten the
// value it quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMainGame,
    ::testing::Values(
        Damage{"a word for an action the player has not",
               [](json& s) { words(s)[0]["action"] = "atm"; },
               {"ActionWords.words", "entry 0", "names no action", "\"atm\""}},
        Damage{"an action given two words",
               [](json& s) { words(s).push_back(words(s)[3]); },
               {"ActionWords.words", "entry 21", "\"counter\"", "second word"}},
        Damage{"an action given an empty word",
               [](json& s) { words(s)[1]["word"] = ""; },
               {"ActionWords.words", "\"cart\"", "no word"}},
        Damage{"an action left without a word",
               [](json& s) { words(s).erase(20); },
               {"ActionWords.words", "no word for the action \"toydrop\""}},
        Damage{"short camera list",
               [](json& s) { manager(s)["TPS"].erase(2); },
               {"main_game.json", "\"GameManager\"", "gamemanager.TPS", "at least 3", "has 2"}},
        Damage{"short environments",
               [](json& s) { manager(s)["environments"].erase(1); },
               {"gamemanager.environments", "at least 2"}},
        Damage{"short price labels",
               [](json& s) { manager(s)["productrates"].erase(3); },
               {"gamemanager.productrates", "at least 4"}},
        Damage{"short message list",
               [](json& s) {
                 // Must be a reference, as a copy would leave the scene whole. Erasing from the
                 // sixth entry on keeps 0 to 4, hence "has 5".
                 auto& m = manager(s, "typingmanager")["messagestring"];
                 m.erase(m.begin() + 5, m.end());
               },
               {"typingmanager.messagestring", "at least 20", "has 5"}},
        Damage{"actor left empty",
               [](json& s) { manager(s)["characters"][4] = nullptr; },
               {"gamemanager.characters", "entry 4", "names nothing"}},
        Damage{"reference removed",
               [](json& s) { manager(s).erase("timer_txt"); },
               {"gamemanager.timer_txt", "names nothing"}},
        Damage{"markers without children",
               [](json& s) { manager(s)["target_points"] = manager(s)["animCam"]; },
               {"gamemanager.target_points", "18 children"}},
        Damage{"dangling actor",
               [](json& s) { manager(s)["characters"][0] = "Characters/Nobody"; },
               {"gamemanager.characters", "Characters/Nobody"}},
        Damage{"prop list cut",
               [](json& s) { manager(s, "playercontroller")["dustobjects"] = json::array(); },
               {"playercontroller.dustobjects", "at least 4"}},
        Damage{"dialogue step past the messages",
               [](json& s) { manager(s, "typingmanager")["stepmessages"][3] = 40; },
               {"typingmanager.stepmessages", "step 3", "message 40"}},
        Damage{"chore row showing nothing",
               [](json& s) {
                 auto& rows = manager(s, "choresteps")["steps"];
                 // Goes in at the front so that the faulty row is entry 0 however many rows the
                 // scene has. Its show list holds a single null, which the error calls show 0.
                 rows.insert(rows.begin(), json{{"on", "action"}, {"action", "cart"}, {"show", {nullptr}}});
               },
               {"main_game.json", "\"GameManager\"", "choresteps.steps", "entry 0", "show 0 names nothing"}},
        Damage{"deeply nested objects",
               [](json& s) { s["objects"].push_back(json::parse(deepChildren(400))); },
               {"main_game.json", "nests deeper"}},
        Damage{"deeply nested value",
               [](json& s) { manager(s)["coins"] = json::parse(std::string(3000, '[') + std::string(3000, ']')); },
               {"main_game.json", "nests deeper"}},
        Damage{"huge wrong value",
               [](json& s) { manager(s)["coins"] = json(std::vector<int>(200000, 7)); },
               {"main_game.json", "gamemanager.coins", "integer", "..."}}),
    [](const auto& named) {
      // GoogleTest allows only letters, digits and underscores in these names, so "short camera
      // list" becomes "short_camera_list". Names must also be unique: two descriptions that differ
      // only in punctuation would collide.
      std::string n = named.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      // The cast in the loop above matters because isalnum is undefined for a negative char.
      return n;
    });

// Text that is not JSON at all, or JSON with bytes that are not UTF-8: the line quoting it is
// clean text (the headless runner prints it inside JSON).
class BrokenSceneText : public testing_support::GameFixture {};

TEST_F(BrokenSceneText, IsQuotedAsCleanText) {
  // Held as std::string so that the zero byte counts as text; without the length 18 that case
  // would stop right after the bracket. In the first case \xC3 opens a two-byte letter, but \x28
  // is a plain "(" and can't complete it. A double ends near 1.8e308, so 1e400 is well-formed JSON
  // that still can't be stored.
  const std::string cases[] = {
      "{\"objects\": [{\"name\": \"caf\xC3\x28\"}]}",            // a broken two-byte letter in a name
      "{\"objects\": [{\"name\": \"a\", \"tag\": 5\xFF\xFE}]}",  // stray bytes after a value
      std::string("{\"objects\": [\0\x01\x02]}", 18),            // control bytes (18: the text, not its end)
      "\xEF\xBB\xBF\xFF",                                        // a byte-order mark, then junk
      "{\"objects\": [{\"name\": \"a\", \"layer\": 1e400}]}",    // a number past a double's range
      "{\"objects\": [{\"name\": \"a\", \"layer\": -1e400}]}",
  };
  for (const auto& text : cases) {
    // Made anew for each text, so that one refusal must give exactly one line.
    engine::LogCapture loadLog;  // this text's lines only
    EXPECT_FALSE(eng.LoadSceneText(text, "menu.json", "menu"));
    ASSERT_EQ(loadLog.lines().size(), 1u);
    // Only the file name is required here, as broken text may have no object or field to name.
    scene_damage::ExpectClearError(loadLog.lines()[0].text, {"menu.json"});
  }
}

}  // namespace
