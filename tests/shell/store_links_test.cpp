/*
 * Checks the web and store addresses the game builds for each publishing account, and which
 * addresses the platform agrees to open. The plain tests call the link functions and OpenAddress
 * directly, with no engine running. The fixture tests launch the game and go through the ad
 * controller instead, comparing the last opened address with what the link functions return for
 * the same account.
 */
#include <set>

#include "platform/app/application.h"
#include "shell_fixture.h"

namespace shell_testing {
namespace {

using game::StoreName;
namespace links = game::StoreLinks;

const StoreName kAccounts[] = {StoreName::Tandrel, StoreName::Morvik,  StoreName::Quelto,  StoreName::Ossary,
                               StoreName::Halvent, StoreName::Lumeret, StoreName::Yarrowin};

TEST(StoreLinks, ThreeAccountsShareTheMakersPrivacyPageAndFourHaveTheirOwn) {
  const std::string shared = std::string(links::kPromotionServer) + "/privacy_policy.html";
  for (StoreName s : {StoreName::Morvik, StoreName::Quelto, StoreName::Yarrowin})
    EXPECT_EQ(links::PrivacyPolicyPage(s), shared) << static_cast<int>(s);
  // A set drops repeats, so a size of 4 proves that the four pages differ from one another.
  std::set<std::string> own;
  for (StoreName s : {StoreName::Tandrel, StoreName::Ossary, StoreName::Halvent, StoreName::Lumeret}) {
    ASSERT_TRUE(links::PrivacyPolicyPage(s).has_value());
    own.insert(*links::PrivacyPolicyPage(s));
  }
  EXPECT_EQ(own.size(), 4u);
  EXPECT_EQ(own.count(shared), 0u);
}

TEST(StoreLinks, DeveloperPagesByNumberOrByEscapedName) {
  const std::set<StoreName> byName{StoreName::Morvik, StoreName::Lumeret, StoreName::Yarrowin};
  const std::string web = links::kStoreWebsite;
  for (StoreName s : kAccounts) {
    const std::string page = links::DeveloperPage(s).value_or("");
    const std::string prefix = web + (byName.count(s) ? "/store/apps/developer?id=" : "/store/apps/dev?id=");
    // rfind from position 0 matches only at the very start. Stopping here on a mismatch also keeps
    // substr from being given a start beyond the end of a short or missing page.
    ASSERT_EQ(page.rfind(prefix, 0), 0u) << page;
    const std::string id = page.substr(prefix.size());
    ASSERT_FALSE(id.empty());
    if (!byName.count(s)) {
      EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    }
    EXPECT_EQ(id.find(' '), std::string::npos) << id;
  }
  EXPECT_EQ(links::DeveloperPage(StoreName::Morvik), web + "/store/apps/developer?id=Morvik+Games");
}

TEST(StoreLinks, AnAccountOutsideTheSevenHasNoPages) {
  for (int v : {-1, 7, 40}) {
    EXPECT_FALSE(links::DeveloperPage(static_cast<StoreName>(v)).has_value()) << v;
    EXPECT_FALSE(links::PrivacyPolicyPage(static_cast<StoreName>(v)).has_value()) << v;
  }
}

TEST(StoreLinks, StorePagesOfAnApplication) {
  EXPECT_EQ(links::StoreDeepLink("com.kelvora.household"), "market://details?id=com.kelvora.household");
  EXPECT_EQ(links::DetailsPage("com.other.game"),
            std::string(links::kStoreWebsite) + "/store/apps/details?id=com.other.game");
  // Escaping & as %26 and = as %3D keeps the whole identifier inside the id parameter instead of
  // starting a second one.
  EXPECT_EQ(links::StoreDeepLink("a&b=c"), "market://details?id=a%26b%3Dc");
}

TEST(OpenAddress, OnlyWebAndStoreAddressesAreAccepted) {
  // This refers to the live list, so size and back reflect each later call.
  const auto& opened = platform::Application::openedAddresses();
  // Refused here are an empty string, other schemes, a leading dash, a web address without a host,
  // and ones containing a space or a newline.
  for (const char* bad :
       {"", "javascript:alert(1)", "file:///etc/passwd", "-o /tmp/x", "https://", "https://a b", "https://a\nb"}) {
    const size_t before = opened.size();
    EXPECT_FALSE(platform::Application::OpenAddress(bad)) << bad;
    EXPECT_EQ(opened.size(), before) << bad;
  }
  for (const char* good : {"https://promo.example/privacy_policy.html", "http://a.example", "market://details?id=x"}) {
    EXPECT_TRUE(platform::Application::OpenAddress(good)) << good;
    EXPECT_EQ(opened.back(), good);
  }
}

class StoreLinkButtons : public ShellFixture {};

TEST_F(StoreLinkButtons, EachAccountOpensItsPagesAndRatingUsesTheGamesOwnIdentifier) {
  launch();
  game::AdController* ads = game::AdController::Instance.get();
  const auto& opened = platform::Application::openedAddresses();
  for (StoreName s : kAccounts) {
    // The account changes between calls on one running controller, so the pages must follow the
    // current value and not the one it launched with.
    ads->storeName = s;
    ads->PrivacyPolicy();
    EXPECT_EQ(opened.back(), links::PrivacyPolicyPage(s));
    ads->MoreGames();
    EXPECT_EQ(opened.back(), links::DeveloperPage(s));
    ads->RateUs();
    EXPECT_EQ(opened.back(), "market://details?id=" + platform::Application::identifier());
  }
  // 9 stands for no account, so neither page exists and the list of opened addresses must not
  // grow.
  ads->storeName = static_cast<StoreName>(9);
  const size_t before = opened.size();
  ads->PrivacyPolicy();
  ads->MoreGames();
  EXPECT_EQ(opened.size(), before);
}

TEST_F(StoreLinkButtons, TheLinksDoNotDependOnTheAdsSwitch) {
  // Saved before launch, so the controller starts with the switch already in place.
  SetInt("RemoveAds", 1);
  launch();
  const size_t before = platform::Application::openedAddresses().size();
  game::AdController::Instance->PrivacyPolicy();
  game::AdController::Instance->RateUs();
  EXPECT_EQ(platform::Application::openedAddresses().size(), before + 2);
}

}  // namespace
}  // namespace shell_testing
