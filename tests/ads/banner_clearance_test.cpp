// The game as shipped, with the promotion server answering "Yes": the network's banner lies along
// the bottom of every screen, above everything. No button of any screen may sit under it, or a
// player with ads on cannot press it (at first NO ADS itself was under it).
#include <functional>
#include <sstream>

#include "ads_fixture.h"
#include "app/headless/finger.h"
#include "app/headless/script_runner.h"
#include "engine/ui/pointer_router.h"
#include "platform/fader/fader.h"
#include "platform/touch/joystick.h"

namespace {

using platform::SavedKeys::GetInt;

constexpr const char* kBanner = "AdNetworkBannerBottom/Panel";

class BannerClearance : public ads_testing::AdsFixture {
 protected:
  void TearDown() override {
    engine::Screen::setSize({1920, 1080});
    AdsFixture::TearDown();
  }

  // The real launch scene with the promotion server at the loopback stand-in, until the
  // banner has loaded and shows.
  void launchWithAds(game::BannerPos place = game::BannerPos::Bottom) {
    launchGameWithAdsOn();
    if (HasFatalFailure()) return;
    // As a build configured for a banner on top would start (the banner is asked for only once
    // the promotion server has answered).
    ASSERT_NE(ads(), nullptr);
    ads()->bannerPos = place;
    banner_ = place == game::BannerPos::Top ? "AdNetworkBannerTop/Panel" : "AdNetworkBannerBottom/Panel";
    ASSERT_TRUE(settle([&] { return bannerShown(); })) << "the banner never showed";
  }
  bool bannerShown() const { return active(banner_); }
  std::string banner_ = kBanner;

  void goTo(const std::string& scene) {
    ASSERT_TRUE(load(scene));
    frames(2);
    ASSERT_TRUE(runUntil([] { return !platform::Fader::Fading(); }, 5));
    ASSERT_EQ(sceneName(), scene);
    ASSERT_TRUE(bannerShown()) << "the banner is gone on " << scene;
  }

  // Every button on a canvas, in the screen and in the run-long objects (pop-ups), shown or not
  // (a hidden panel's buttons show under the banner as soon as the panel opens), and the thumb
  // stick's base where it waits for the thumb; and the dialogue bar, whose messages tell the chore.
  std::vector<engine::Node*> everyButton() {
    std::vector<engine::Node*> out;
    auto walk = [&](auto&& self, engine::Node* o) -> void {
      if (o->name.rfind("AdNetwork", 0) == 0) return;  // the ads' own close buttons
      const bool pressed =
          o->Get<engine::Button>() || (o->name == "Base" && o->parent() && o->parent()->Get<platform::Joystick>());
      const bool read = o->path() == "Canvas/DialogueBar";  // the chore's messages
      if ((pressed || read) && o->Get<engine::LayoutRect>() && o->GetAbove<engine::Canvas>()) out.push_back(o);
      for (engine::Node* c : o->children()) self(self, c);
    };
    for (engine::Node* r : eng.activeScene()->roots()) walk(walk, r);
    for (engine::Node* r : eng.persistentScene().roots()) walk(walk, r);
    return out;
  }

  // The buttons of the screen on show that the banner overlaps, each with where, or a finger
  // landing on one of a few points of it that meets the banner first.
  std::vector<std::string> buttonsUnderTheBanner() {
    const engine::ScreenRect banner = must(banner_)->Get<engine::LayoutRect>()->screenRect();
    auto& router = eng.system<engine::PointerRouter>();
    std::vector<std::string> covered;
    for (engine::Node* b : everyButton()) {
      const engine::ScreenRect r = b->Get<engine::LayoutRect>()->screenRect();
      const bool overlaps =
          r.min.x < banner.max.x && banner.min.x < r.max.x && r.min.y < banner.max.y && banner.min.y < r.max.y;
      bool fingerMeetsBanner = false;
      for (glm::vec2 f : {glm::vec2{0.5f, 0.5f}, glm::vec2{0.05f, 0.05f}, glm::vec2{0.95f, 0.05f},
                          glm::vec2{0.5f, 0.05f}, glm::vec2{0.05f, 0.95f}, glm::vec2{0.95f, 0.95f}}) {
        const engine::Node* hit = router.raycast(r.min + f * r.size()).graphic;
        if (hit && hit->path().rfind(banner_.substr(0, banner_.find('/')), 0) == 0) fingerMeetsBanner = true;
      }
      if (overlaps || fingerMeetsBanner) {
        std::ostringstream line;
        line << b->path() << " [" << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y << "]";
        covered.push_back(line.str());
      }
    }
    return covered;
  }
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// Each screen the banner shows over, at three window shapes, with the banner where the shipped
// game has it (the bottom) and where a publisher may put it (the top).
class BannerClearanceAt : public BannerClearance, public ::testing::WithParamInterface<game::BannerPos> {};

TEST_P(BannerClearanceAt, NoButtonOfAnyScreenLiesUnderTheBanner) {
  launchWithAds(GetParam());
  struct Screen {
    const char* scene;
    int level;  // the level "selected" names, for the screens that read it
  };
  const Screen screens[] = {{"menu", 1},      {"selection", 1}, {"loading", 1},  {"main game", 1}, {"main game", 4},
                            {"main game", 8}, {"main game", 9}, {"complete", 3}, {"failed", 3}};
  for (const glm::vec2 window : {glm::vec2{1920, 1080}, glm::vec2{1280, 960}, glm::vec2{2400, 1080}}) {
    engine::Screen::setSize(window);
    for (const Screen& s : screens) {
      platform::SavedKeys::SetInt("selected", s.level);
      platform::SavedKeys::SetFloat("leveltime", 100);
      goTo(s.scene);
      const std::vector<engine::Node*> buttons = everyButton();
      if (std::string(s.scene) != "loading") {
        EXPECT_GE(buttons.size(), 3u) << s.scene << ": the walk found no buttons";
      }
      const auto covered = buttonsUnderTheBanner();
      EXPECT_TRUE(covered.empty()) << s.scene << " (level " << s.level << ") at " << window.x << "x" << window.y
                                   << ", under the banner:" << Lines(covered);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, BannerClearanceAt, ::testing::Values(game::BannerPos::Bottom, game::BannerPos::Top),
                         [](const auto& place) { return place.param == game::BannerPos::Top ? "Top" : "Bottom"; });

// A player's road with ads on: from the launch screen through the consent and the menu, every
// menu button pressed by finger while the banner shows; NO ADS stores its key.
TEST_F(BannerClearance, EveryMenuButtonAnswersAFingerWithTheBannerShown) {
  launchWithAds();
  std::ostringstream out, err;
  app::ScriptRunner runner{eng, out, err};
  auto press = [&](const std::string& path) {
    err.str("");
    EXPECT_TRUE(runner.runLine("tap " + path, 1)) << err.str();
    frames(2);
  };
  ASSERT_TRUE(runUntil([&] { return sceneName() == "menu" && !platform::Fader::Fading(); }, 8));
  ASSERT_TRUE(runUntil([&] { return active("PopUpManager/ConsentPanel"); }, 3));
  ASSERT_TRUE(bannerShown());
  press("PopUpManager/ConsentPanel/Card/Accept");

  // Each button of the menu and its settings, in a table: the press, and what shows it was heard.
  struct Press {
    const char* button;
    std::function<bool()> heard;
    const char* closeAfter;  // what puts the menu back, if anything
  };
  const auto& opened = platform::Application::openedAddresses();
  const size_t openedBefore = opened.size();
  const Press presses[] = {
      {"Canvas/Settings", [&] { return active("Canvas/SettingsPanel"); }, nullptr},
      {"Canvas/SettingsPanel/Card/SoundRow/Sound", [&] { return GetInt("sound") == 1; }, nullptr},
      {"Canvas/SettingsPanel/Card/MusicRow/Music", [&] { return GetInt("music") == 1; }, nullptr},
      {"Canvas/SettingsPanel/Card/More", [&] { return active("Canvas/MorePanel"); }, nullptr},
      {"Canvas/MorePanel/Card/TextSize", [&] { return text("Canvas/MorePanel/Card/TextSize/Value") == "125%"; }, nullptr},
      {"Canvas/MorePanel/Card/KeyPause", [&] { return text("Canvas/MorePanel/Card/KeyPause/Value") == "PRESS A KEY"; },
       nullptr},
      {"Canvas/MorePanel/Card/Close", [&] { return !active("Canvas/MorePanel"); }, nullptr},
      {"Canvas/SettingsPanel/Card/Close", [&] { return !active("Canvas/SettingsPanel"); }, nullptr},
      {"Canvas/Privacy", [&] { return opened.size() == openedBefore + 1; }, nullptr},
      {"Canvas/RateUs", [&] { return opened.size() == openedBefore + 2; }, nullptr},
      {"Canvas/Exit", [&] { return active("PopUpManager/PopUp/Card/QuitNoButton"); },
       "PopUpManager/PopUp/Card/QuitNoButton"},
      {"Canvas/RemoveAds", [&] { return GetInt("RemoveAds") == 1; }, nullptr},
  };
  for (const Press& p : presses) {
    // Interstitials the presses ask for are closed as a person would, by their X.
    while (active("AdNetworkOverlay/Panel/Close")) press("AdNetworkOverlay/Panel/Close");
    ASSERT_TRUE(bannerShown()) << "before " << p.button;
    press(p.button);
    EXPECT_TRUE(p.heard()) << p.button << " did nothing";
    while (active("AdNetworkOverlay/Panel/Close")) press("AdNetworkOverlay/Panel/Close");
    if (p.closeAfter) press(p.closeAfter);
  }
  EXPECT_EQ(GetInt("RemoveAds"), 1);
  EXPECT_FALSE(ads()->AdsEnabled()) << "ads are removed for good";

  // And PLAY still leads on to the levels.
  press("Canvas/Play");
  EXPECT_TRUE(runUntil([&] { return sceneName() == "selection"; }, 4));
}

}  // namespace
