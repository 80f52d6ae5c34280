// A seeded run of random damage to the real scene and template files: every damaged copy either
// loads (and then plays for a while without fault) or is refused with one clear line naming its
// file. Under the sanitizers this is where an unchecked list or reference shows first.
#include <unistd.h>
#include <filesystem>
#include <random>

#include "engine/core/scene_loader.h"
#include "scene_damage.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

class Damager {
 public:
  explicit Damager(uint32_t seed) : rng_(seed) {}

  // Damages one value of the document, or (now and then) the text itself.
  std::string damage(json doc) {
    struct Spot {
      json* value;
      json* parent;
      std::string key;  // in an object parent
      size_t index;     // in a list parent
    };
    std::vector<Spot> spots{{&doc, nullptr, "", 0}};
    for (size_t i = 0; i < spots.size(); ++i) {
      json& v = *spots[i].value;
      if (v.is_object())
        for (auto& [k, child] : v.items()) spots.push_back({&child, &v, k, 0});
      else if (v.is_array())
        for (size_t e = 0; e < v.size(); ++e) spots.push_back({&v[e], &v, "", e});
    }
    // Lists and references decide most: favour the values inside components.
    const Spot& s = spots[pick(spots.size() - 1) + 1];
    json& v = *s.value;
    // Removals come up most: they are the damage that still loads and then plays.
    switch (pick(12)) {
      case 0:
      case 9:
      case 10:
      case 11:
        if (s.parent->is_object())
          s.parent->erase(s.key);
        else
          s.parent->erase(s.index);
        break;
      case 1: v = nullptr; break;
      case 2: v = oddValue(); break;
      case 3:
        if (v.is_array() && !v.empty())
          v.erase(v.begin() + static_cast<long>(pick(v.size())), v.end());
        else
          v = oddValue();
        break;
      case 4:
        if (v.is_array() && !v.empty())
          v.push_back(v[pick(v.size())]);
        else
          v = json::array({v, v});
        break;
      case 5:
        if (v.is_string())
          v = v.get<std::string>() + "/Nobody";
        else
          v = "Canvas/Nobody";
        break;
      case 6: v = json::parse(std::string(300, '[') + std::string(300, ']')); break;
      case 7: {  // damage the text: cut it, or overwrite bytes with ones that are not UTF-8
        std::string text = doc.dump();
        if (pick(2) == 0) return text.substr(0, pick(text.size()));
        for (int n = 0; n < 3; ++n) text[pick(text.size())] = static_cast<char>(0x80 + pick(0x80));
        return text;
      }
      default:  // 8
        if (v.is_object() || v.is_array())
          v.clear();
        else
          v = oddValue();
    }
    return doc.dump();
  }

  size_t pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

 private:
  json oddValue() {
    static const json kOdd[] = {
        "x", 1e30, -1, 2147483648LL, -2147483649LL, true, json::object(), json::array(), "Canvas:Nope", 99, 3.5, ""};
    return kOdd[pick(std::size(kOdd))];
  }
  std::mt19937 rng_;
};

class SceneMutation : public testing_support::GameFixture {};

TEST_F(SceneMutation, EveryDamagedCopyLoadsAndPlaysOrIsRefusedClearly) {
  struct File {
    std::string name, file;  // scene name (empty for a template)
    json doc;
  };
  std::vector<File> files;
  for (const auto& [name, file] : std::vector<std::pair<std::string, std::string>>{{"launch", "launch.json"},
                                                                                   {"menu", "menu.json"},
                                                                                   {"selection", "selection.json"},
                                                                                   {"loading", "loading.json"},
                                                                                   {"main game", "main_game.json"},
                                                                                   {"complete", "complete.json"},
                                                                                   {"failed", "failed.json"}})
    files.push_back({name, file, scene_damage::SceneJson(file)});
  for (const char* t : {"CrossPromotion", "PortraitAds", "LandscapeAds", "RatingManager"})
    files.push_back({"", t, json::parse(scene_damage::ReadText(engine::Resources::TemplatePath(t)))});

  const auto scratch = std::filesystem::temp_directory_path() / ("kel_mutation_" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  placePersistentServices();
  Damager damager(20261224);
  int loaded = 0, refused = 0;
  for (int i = 0; i < 400; ++i) {
    const File& f = files[damager.pick(files.size())];
    const std::string text = damager.damage(f.doc);
    SCOPED_TRACE("mutation " + std::to_string(i) + " of " + f.file);
    engine::LogCapture mutationLog;  // this damaged copy's lines only
    bool ok = false;
    std::string error;
    if (f.name.empty()) {
      const auto file = scratch / (f.file + ".json");
      { std::ofstream(file, std::ios::binary) << text; }
      engine::Scene holder("holder");
      ok = engine::SceneLoader::InstantiateTemplate(file, f.file, holder, &error) != nullptr;
      if (!ok) scene_damage::ExpectClearError(error, {f.file});
    } else {
      platform::SavedKeys::SetInt("selected", 1 + static_cast<int>(damager.pick(10)));
      ok = eng.LoadSceneText(text, f.file, f.name);
      if (!ok) {
        ASSERT_FALSE(mutationLog.lines().empty());
        scene_damage::ExpectClearError(mutationLog.lines()[0].text, {f.file});
      } else {
        frames(30);  // a loaded copy plays without fault
      }
    }
    (ok ? loaded : refused)++;
    if (HasFailure()) break;
  }
  std::filesystem::remove_all(scratch);
  // Both outcomes occur, or the run tests less than it seems to.
  EXPECT_GT(loaded, 60);
  EXPECT_GT(refused, 60);
}

}  // namespace
