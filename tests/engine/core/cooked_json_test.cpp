// The cooked form of scene files: it reads back exactly the document the text parses into, a
// damaged or stale cooked file is refused (the text is then parsed), and a load uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "engine/core/clean_text.h"
#include "engine/core/cooked_json.h"
#include "engine/core/parsed_files.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

using nlohmann::json;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string cook(const std::string& text) {
  const json doc = json::parse(text);
  return CookedJson::Encode(doc, NestingDepth(doc, 200), text);
}

TEST(CookedJson, ReadsBackWhatTheTextParsesInto) {
  const std::string texts[] = {
      R"({"objects": []})",
      R"([null, true, false, 0, -7, 18446744073709551615, -9223372036854775808, 1.5e-300, "", "é ✓", [], {}])",
      R"({"b": {"z": [1, [2, [3, {"deep": "er"}]]], "a": 0.1}, "a": "first"})",
      readFile(Resources::AssetRoot() / "scenes" / "main_game.json"),  // the largest the game has
  };
  for (const std::string& text : texts) {
    const CookedJson::Document back = CookedJson::Decode(cook(text), text);
    ASSERT_TRUE(back.doc) << text.substr(0, 80);
    EXPECT_EQ(*back.doc, json::parse(text)) << text.substr(0, 80);
    // Same kinds of number, not only equal values: the loader tells integers from decimals.
    EXPECT_EQ(back.doc->dump(), json::parse(text).dump()) << text.substr(0, 80);
  }
}

TEST(CookedJson, RefusesDamagedAndStaleFiles) {
  const std::string text = readFile(Resources::AssetRoot() / "scenes" / "menu.json");
  const std::string cooked = cook(text);
  ASSERT_TRUE(CookedJson::Decode(cooked, text).doc);

  EXPECT_FALSE(CookedJson::Decode(cooked, text + " ").doc) << "made from another text";
  EXPECT_FALSE(CookedJson::Decode("", text).doc);
  std::mt19937 random(11);
  for (int i = 0; i < 300; ++i) {
    std::string damaged = cooked;
    if (i % 2 == 0) {
      damaged.resize(std::uniform_int_distribution<size_t>(0, cooked.size() - 1)(random));
    } else {
      const size_t at = std::uniform_int_distribution<size_t>(0, cooked.size() - 1)(random);
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << (i % 8)));
    }
    EXPECT_FALSE(CookedJson::Decode(damaged, text).doc) << "damage " << i;
  }
}

TEST(CookedJson, LoadsUseTheCookedFormOnlyWhileItFitsTheText) {
  const auto root = std::filesystem::temp_directory_path() / ("kel-cooked-" + std::to_string(::getpid()));
  const auto savedAssets = Resources::AssetRoot(), savedResources = Resources::ResourceRoot();
  Resources::SetAssetRoot(root / "assets");
  Resources::SetResourceRoot(root / "resources");
  const auto scene = root / "assets" / "scenes" / "room.json";
  const auto cookedFile = CookedJson::CookedFileOf(scene);
  EXPECT_EQ(cookedFile, root / "resources" / "cooked" / "scenes" / "room.json.cooked");
  EXPECT_TRUE(CookedJson::CookedFileOf(root / "elsewhere.json").empty());

  const std::string text = R"({"objects": [{"name": "FromText"}]})";
  writeFile(scene, text);
  // A cooked file that holds another document for exactly this text shows which one a load reads.
  const json other = json::parse(R"({"objects": [{"name": "FromCooked"}]})");
  writeFile(cookedFile, CookedJson::Encode(other, 4, text));
  ParsedFiles::Forget();
  EXPECT_EQ(ParsedFiles::Get(scene).value.toJson(), other);

  // The text changes (another length, so the kept document is stale too): the cooked form no
  // longer fits and the new text is parsed.
  const std::string edited = R"({"objects": [{"name": "Edited text"}]})";
  writeFile(scene, edited);
  EXPECT_EQ(ParsedFiles::Get(scene).value.toJson(), json::parse(edited));

  ParsedFiles::Forget();
  Resources::SetAssetRoot(savedAssets);
  Resources::SetResourceRoot(savedResources);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
