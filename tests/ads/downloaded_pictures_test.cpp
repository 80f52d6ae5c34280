// Pictures from the promotion server that are damaged, unusual or far too big: the game goes on,
// the log says what was wrong, the feature shows without the picture, and memory stays within
// the pictures' budget.
#include <sys/resource.h>

#include <fstream>

#include "ads_fixture.h"
#include "engine/core/resources.h"

namespace ads_testing {
namespace {

// Runs one after another in a test, each from a fresh start, and what their logs said.
class FreshRuns : public AdsFixture {
 protected:
  // Ends the run: nothing of it outlives this, and the next launch starts afresh.
  void endRun() {
    const std::vector<engine::Node*> survivors = eng.persistentScene().roots();
    for (engine::Node* o : survivors) eng.DestroyAtOnce(o);
    frames(1);
    game::DownloadedSprites::Clear();
    log.clear();
  }
  // Lines that hold `part` anywhere.
  int linesWith(const std::string& part) const {
    int n = 0;
    for (const auto& l : log.lines()) n += l.text.find(part) != std::string::npos;
    return n;
  }
  std::string logText() const {
    std::string all;
    for (const auto& l : log.lines()) all += l.text + "\n";
    return all;
  }
};

class DownloadedPictures : public FreshRuns {
 protected:
  game::BrenvoAds* house() const { return game::BrenvoAds::instance.get(); }
  game::CPManager* cp() const { return game::CPManager::instance.get(); }

  // House ad and cross-promotion both on, each naming its own application; waits until each of
  // the three pictures shows or has its line in the log.
  void launchFetchingPictures() {
    answer("brenvo:NewRequest", "Title$com.brenvo.house$Sub");
    answer("geo", R"({"continent":"Europe","country":"Portugal","city":"Lisboa","lat":"1","lon":"2"})");
    answer("cp:NewRequest", "com.brenvo.promoted");
    launchAnswered("Yes", {{"useAdNetwork", "No"}});
    ASSERT_NE(house(), nullptr);
    ASSERT_NE(cp(), nullptr);
    ASSERT_TRUE(settle([&] {
      return (!house()->Icon->sprite.empty() || !lineAbout(kHouseIcon).empty()) &&
             (!house()->Banner->sprite.empty() || !lineAbout(kBanner).empty()) &&
             (cp()->CPAvailable || !lineAbout(kPromotedIcon).empty());
    })) << logText();
  }
  static constexpr const char* kHouseIcon = "cp/icons/com.brenvo.house.png";
  static constexpr const char* kBanner = "brenvo_ads/app_banners/com.brenvo.house.png";
  static constexpr const char* kPromotedIcon = "cp/icons/com.brenvo.promoted.png";

  // The log line about a picture from `path`, or "" when there is none.
  std::string lineAbout(const std::string& path) const {
    for (const auto& l : log.lines())
      if (l.text.find(path) != std::string::npos) return l.text;
    return "";
  }
  static long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  }
};

TEST_F(DownloadedPictures, EachIsCheckedBeforeItIsDecodedAndTheReasonIsLogged) {
  struct Case {
    const char* what;
    std::string mode, picture;
    bool shown;
    std::string logged;  // the line's reason; "" when the picture shows
  };
  const Case cases[] = {
      {"an empty data chunk before the data", "png", "2x2 empty-idat", true, ""},
      {"4096x4096 in 70 KB", "png", "4096x4096", false, "too large: 4096x4096, more than the 2048x2048"},
      {"a 60000x60000 header", "png", "60000x60000 header-only", false, "too large: 60000x60000"},
      {"data that unpacks to 100 MB", "png", "64x64 bomb", false,
       "damaged: its image data unpacks to more than its size needs"},
      {"damage after the signature", "badpng", "", false, "damaged: "},
      {"not a picture at all", "", "<html>502</html>", false, "not a PNG image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    control("/control/reset");
    answer("banner", c.picture, 200, c.mode);
    endRun();
    launchFetchingPictures();
    EXPECT_FALSE(house()->Icon->sprite.empty()) << "the other pictures show whatever the banner is";
    EXPECT_TRUE(cp()->CPAvailable);
    EXPECT_EQ(!house()->Banner->sprite.empty(), c.shown);
    const std::string line = lineAbout(kBanner);
    if (c.shown) {
      const auto* banner = game::DownloadedSprites::Find(house()->Banner->sprite);
      ASSERT_NE(banner, nullptr);
      EXPECT_EQ(banner->width, 2);
      EXPECT_EQ(banner->rgba.size(), 2u * 2u * 4u);
      EXPECT_EQ(line, "");
    } else {
      EXPECT_NE(line.find(c.logged), std::string::npos) << logText();
    }
    // The house ad shows, with the template's banner when the download was refused.
    ads()->ShowInterstitialAds();
    frames(1);
    EXPECT_TRUE(house()->node().child(0)->shownSelf());
    house()->ButtonMethods("CloseAds");
  }
}

TEST_F(DownloadedPictures, TheyShareOneBudgetAndTheOneThatWouldPassItIsLeftOut) {
  // Each at the largest size a picture may have: the first to arrive fills the budget.
  answer("icon", "2048x2048", 200, "png");
  answer("banner", "2048x2048", 200, "png");
  launchFetchingPictures();
  EXPECT_LE(game::DownloadedSprites::DecodedBytes(), game::DownloadedSprites::kBudgetBytes);
  const int shown = !house()->Icon->sprite.empty() + !house()->Banner->sprite.empty() + cp()->CPAvailable;
  EXPECT_EQ(shown, 1) << logText();
  EXPECT_EQ(linesWith("and the downloaded pictures have 0 KB of their 16384 KB left"), 2) << logText();
  // The house ad still shows with what it has.
  ads()->ShowInterstitialAds();
  frames(1);
  EXPECT_TRUE(house()->node().child(0)->shownSelf());
}

TEST_F(DownloadedPictures, HugeClaimsInEveryPictureKeepMemoryBounded) {
  // Once all three of 4096x4096 (and the icon's folder serves the house ad's and the promoted
  // application's) took 64 MB each, more than that while decoding.
  answer("icon", "4096x4096", 200, "png");
  answer("banner", "64x64 bomb", 200, "png");
  const long before = peakKilobytes();
  launchFetchingPictures();
  EXPECT_EQ(linesWith("too large: 4096x4096"), 2) << logText();
  EXPECT_EQ(linesWith("unpacks to more than its size needs"), 1);
  EXPECT_EQ(game::DownloadedSprites::DecodedBytes(), 0);
  EXPECT_FALSE(cp()->CPAvailable);
  EXPECT_LT(peakKilobytes() - before, 48 * 1024) << "KB more at the peak";
}

// A template that cannot load when the switch says "Yes": a clear error naming the file, and
// the rest of the run's ads still load.
class DamagedAdTemplates : public FreshRuns {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    assets_ = dataDir_ / "assets";
    std::filesystem::copy(engine::Resources::AssetRoot(), assets_, std::filesystem::copy_options::recursive);
    original_ = engine::Resources::AssetRoot();
    engine::Resources::SetAssetRoot(assets_);
  }
  void TearDown() override {
    engine::Resources::SetAssetRoot(original_);
    AdsFixture::TearDown();
  }
  // Puts `value` in place of the first `"key": <number>` in the template's text.
  void damage(const std::string& templateName, const std::string& key, const std::string& value) {
    const auto file = assets_ / "templates" / (templateName + ".json");
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string quoted = "\"" + key + "\": ";
    const size_t at = text.find(quoted);
    ASSERT_NE(at, std::string::npos) << key << " in " << file;
    const size_t from = at + quoted.size();
    const size_t to = text.find_first_of(",}]\n", from);
    text.replace(from, to - from, value);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  std::filesystem::path assets_, original_;
};

TEST_F(DamagedAdTemplates, AreRefusedWithTheFileNamedAndTheOtherAdsStillLoad) {
  struct Case {
    const char* what;
    const char* templateName;
    std::string key, value, reason;
  };
  const Case cases[] = {
      {"a number past a double's range", "PortraitAds", "cornerRadius", "1e400", "number overflow"},
      {"a text where a number belongs", "PortraitAds", "cornerRadius", "\"round\"", "expected a number, got \"round\""},
      {"a number past an integer's range", "CrossPromotion", "sortingOrder", "99999999999", "integer out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::copy(original_ / "templates", assets_ / "templates",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    damage(c.templateName, c.key, c.value);
    control("/control/reset");
    answer("geo", "{}");
    answer("cp:NewRequest", "No");
    game::Device::SetOrientation(platform::ads::ScreenOrientation::Portrait);
    endRun();
    launchAnswered("Yes");
    const std::string file = (assets_ / "templates" / (std::string(c.templateName) + ".json")).string();
    bool named = false;
    for (const auto& l : log.lines())
      if (l.text.find(file) != std::string::npos) {
        named = true;
        EXPECT_NE(l.text.find(c.reason), std::string::npos) << l.text;
      }
    EXPECT_TRUE(named) << "no line names " << file;
    const bool houseDamaged = std::string(c.templateName) == "PortraitAds";
    EXPECT_EQ(game::BrenvoAds::instance.get() == nullptr, houseDamaged);
    EXPECT_EQ(game::CPManager::instance.get() == nullptr, !houseDamaged);
    EXPECT_TRUE(settle([&] { return ads()->interstitialAd && ads()->interstitialAd->IsLoaded(); }))
        << "the network's ads load as before";
  }
}

}  // namespace
}  // namespace ads_testing
