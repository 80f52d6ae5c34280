#pragma once
// Cross-promotion: a small icon of another of the maker's applications. The promotion server
// picks the application from the player's approximate location, found first through an
// IP-geolocation service; tapping the icon opens its store page and reports the click. Lives on
// the "CrossPromotion" template, whose first child is the icon button (the image on its child).
#include <string>

#include "engine/engine.h"

namespace game {

// The build's platform as the promotion server knows it.
enum class CPPlatform { Android = 0, iOS = 1 };

// The geolocation reply; members of other names are ignored.
struct Country {
  std::string businessName, businessWebsite, city, continent, country, countryCode, ipName, ipType, isp, lat, lon, org,
      query, region, status;
};

class CPManager : public engine::Component {
  KEL_COMPONENT(CPManager, engine::Component)
 public:
  static engine::Ref<CPManager> instance;

  std::string user_continent, user_country, user_city, user_lon, user_lat;
  std::string cp_url;       // promotion server + "cp/cp_manager.php"
  std::string PreIcon_url;  // promotion server + "cp/icons/"
  std::string SelectedIdentifier;
  CPPlatform Platform = CPPlatform::Android;
  bool CPAvailable = false;

  void OnCPIconClick();
  void showCp();
  void HideCp();

  void OnCreate() override;
  void OnBegin() override;
  void OnRemoved() override;

 private:
  void LoadPromotion();
  engine::Routine GetLocation(std::string uri);
  engine::Routine UploadCPRequest();
  engine::Routine GetIcon();
  engine::Routine UpdateClick();
  std::string geolocationUrl_;
  std::string storePagePrefix_;
};

// Reads a geolocation reply; false with `error` set when it is not a JSON object.
bool ReadCountry(const std::string& body, Country& out, std::string* error);

}  // namespace game

KEL_ENUM_NAMES(game::CPPlatform, {"Android", game::CPPlatform::Android}, {"iOS", game::CPPlatform::iOS})
