/*
 * Builds the store and web addresses of an application or a publisher account. The account lookups
 * start at Find, which turns a StoreName into its row of a constant table or into null, and null
 * becomes an empty result (false for HasOwnPrivacyPage). Application identifiers and developer
 * names are percent-escaped before they are joined on; numeric identifiers go in as they stand.
 */
#include "ads/store_links.h"

#include "ads/web_requests.h"
#include "platform/http/http.h"

namespace game::StoreLinks {
namespace {

enum class DeveloperKey { Number, Name };

struct Account {
  DeveloperKey key;
  const char* developer;    // numeric identifier or developer name, as the key says
  const char* privacyPage;  // null: the maker's shared page
};

// In StoreName order.
constexpr Account kAccounts[] = {
    {DeveloperKey::Number, "6385729104857362910", "https://tandrel.example/privacy-policy"},
    {DeveloperKey::Name, "Morvik Games", nullptr},
    {DeveloperKey::Number, "7719203846650192837", nullptr},
    {DeveloperKey::Number, "5128834709927361045", "https://ossary.example/privacy.html"},
    {DeveloperKey::Number, "8842019375561203984", "https://halvent.example/legal/privacy"},
    {DeveloperKey::Name, "Lumeret Studio", "https://lumeret.example/privacy-policy.html"},
    {DeveloperKey::Name, "Yarrowin Apps", nullptr},
};

const Account* Find(StoreName account) {
  // The number is the row index, so a StoreName needs its row at the same position: with seven
  // rows, 6 is the last one found, and -1 or 7 gives null.
  const int index = static_cast<int>(account);
  if (index < 0 || index >= static_cast<int>(std::size(kAccounts))) return nullptr;
  return &kAccounts[index];
}

// The store's developer names take "+" for spaces and percent-escapes for the rest.
std::string EscapeName(const std::string& name) {
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t space = name.find(' ', start);
    // Each word is escaped alone so the added "+" stays a plus: "Morvik Games" splits at 6 and
    // gives "Morvik+Games". On the last word `space` is npos, and substr cuts the oversized count
    // to the end of the text.
    out += platform::http::escape(name.substr(start, space - start));
    if (space == std::string::npos) return out;
    out += '+';
    start = space + 1;
  }
}

}  // namespace

std::string DetailsPage(const std::string& applicationId) {
  return std::string(kStoreWebsite) + "/store/apps/details?id=" + platform::http::escape(applicationId);
}

std::string StoreDeepLink(const std::string& applicationId) {
  return "market://details?id=" + platform::http::escape(applicationId);
}

std::optional<std::string> DeveloperPage(StoreName account) {
  const Account* a = Find(account);
  if (!a) return std::nullopt;
  if (a->key == DeveloperKey::Number) return std::string(kStoreWebsite) + "/store/apps/dev?id=" + a->developer;
  return std::string(kStoreWebsite) + "/store/apps/developer?id=" + EscapeName(a->developer);
}

std::optional<std::string> PrivacyPolicyPage(StoreName account) { return PrivacyPolicyPage(account, ""); }

std::optional<std::string> PrivacyPolicyPage(StoreName account, const std::string& promotionServer) {
  const Account* a = Find(account);
  if (!a) return std::nullopt;
  // Only a row without its own page uses the promotion server; for the others the configured
  // address has no effect.
  if (!a->privacyPage)
    return JoinAddress(promotionServer.empty() ? kPromotionServer : promotionServer, "privacy_policy.html");
  return std::string(a->privacyPage);
}

bool HasOwnPrivacyPage(StoreName account) {
  const Account* a = Find(account);
  return a && a->privacyPage;
}

std::string DetailsPage(const std::string& prefix, const std::string& applicationId) {
  return prefix + platform::http::escape(applicationId);
}

}  // namespace game::StoreLinks
