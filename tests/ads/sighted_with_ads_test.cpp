// Every level played by sight with the promotion server answering "Yes": the banner, the
// interstitials and the house ads come up on the way, and the pilot closes each by its visible
// close button as a person would. Each run notes the time left and the stars.
#include <sstream>

#include "ads_fixture.h"
#include "app/headless/headless_verbs.h"
#include "app/headless/script_runner.h"
#include "platform/prefs/prefs.h"

namespace ads_testing {
namespace {

class BySightWithAds : public AdsFixture, public ::testing::WithParamInterface<int> {};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST_P(BySightWithAds, CompletesWithTwoStarsOrMore) {
  const int level = GetParam();
  answer("cp:AdsStatus", "Yes");
  game::PublisherSettings server;
  server.promotionServer = peer_->url("/");
  server.geolocationUrl = peer_->url("/geo/json?fields=city");
  server.caFile = peer_->caFile();
  game::UsePublisherSettings(server);
  ASSERT_TRUE(eng.LoadSceneByIndex(0));
  ASSERT_TRUE(settle([&] { return ads() && ads()->remoteSwitchSettled; })) << "the switch never settled";
  std::ostringstream out, err;
  app::ScriptRunner runner(eng, out, err);
  app::AddHeadlessVerbs(runner);
  ASSERT_TRUE(runner.runLine("autoplay " + std::to_string(level) + " --from-menu --by-sight", 1)) << err.str();
  const std::string steps = out.str();
  const std::string tail = steps.substr(steps.size() > 4000 ? steps.size() - 4000 : 0);
  ASSERT_NE(steps.find("{\"outcome\":\"complete\""), std::string::npos) << tail;
  frames(2);
  const float left = platform::SavedKeys::GetFloat("leveltime");
  const int stars = platform::SavedKeys::GetInt("star" + std::to_string(level));
  EXPECT_GE(stars, 2);
  EXPECT_GE(Count(steps, "/Close\""), 1) << "an ad came up on the way and was closed by its button";
  EXPECT_TRUE(ads()->bannerView) << "the banner is up";
  std::istringstream lines(steps);
  for (std::string line; std::getline(lines, line);)
    if (line.find("/Close\"") != std::string::npos) std::cout << line << "\n";
  RecordProperty("secondsLeft", std::to_string(left));
  std::cout << "level " << level << " by sight with ads: " << left << " s left, " << stars << " stars, "
            << Count(steps, "/Close\"") << " ads closed, banner " << (ads()->bannerView ? "up" : "none") << "\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, BySightWithAds, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& l) { return "Level" + std::to_string(l.param); });

}  // namespace
}  // namespace ads_testing
