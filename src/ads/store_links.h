#pragma once
// The store and web addresses the menus and pop-ups link to, per publisher account. The
// addresses are fixed for the build; which account a build belongs to is the ad controller's
// "StoreName" setting.
#include <optional>
#include <string>

#include "engine/core/field_codec.h"

namespace game {

enum class StoreName { Tandrel = 0, Morvik = 1, Quelto = 2, Ossary = 3, Halvent = 4, Lumeret = 5, Yarrowin = 6 };

namespace StoreLinks {

inline constexpr const char* kStoreWebsite = "https://apps.store.example";
// The maker's site; its privacy page is shared by three accounts. The promotion server address
// configured on the ad controller takes its place when set.
inline constexpr const char* kPromotionServer = "https://promo.brenvo.example";
// The store website's details page, up to the application identifier.
inline constexpr const char* kDetailsPagePrefix = "https://apps.store.example/store/apps/details?id=";

// The store website's page of an application, and the store application's deep link to it.
std::string DetailsPage(const std::string& applicationId);
std::string StoreDeepLink(const std::string& applicationId);
// Nothing for a value outside the seven accounts.
std::optional<std::string> DeveloperPage(StoreName account);
std::optional<std::string> PrivacyPolicyPage(StoreName account);
// The same with the configured promotion server (empty: the maker's site above).
std::optional<std::string> PrivacyPolicyPage(StoreName account, const std::string& promotionServer);
// False for the accounts that share the maker's page (and for a value outside the seven).
bool HasOwnPrivacyPage(StoreName account);
// `prefix` + the escaped identifier: server-supplied identifiers never change the address's shape.
std::string DetailsPage(const std::string& prefix, const std::string& applicationId);

}  // namespace StoreLinks
}  // namespace game

KEL_ENUM_NAMES(game::StoreName, {"Tandrel", game::StoreName::Tandrel}, {"Morvik", game::StoreName::Morvik},
               {"Quelto", game::StoreName::Quelto}, {"Ossary", game::StoreName::Ossary},
               {"Halvent", game::StoreName::Halvent}, {"Lumeret", game::StoreName::Lumeret},
               {"Yarrowin", game::StoreName::Yarrowin})
