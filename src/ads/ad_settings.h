#pragma once
// The switches and the simulated networks' behaviour that the ad controller is configured with.
#include "engine/core/field_codec.h"

namespace game {

// Every switch is on exactly when it equals Yes.
enum class LoadNetworkAds { Yes = 0, No = 1 };
enum class LoadVideoAds { Yes = 0, No = 1 };
enum class LoadBrenvoAds { Yes = 0, No = 1 };
enum class CrossPromo { Yes = 0, No = 1 };
enum class BannerPos { Top = 0, Bottom = 1 };

// How the two simulated ad networks and the notification service answer this build. The
// defaults are a device where everything works; the headless `ads` verbs change them mid-run.
struct AdSimulation {
  bool networkInitializes = true;
  bool fillBanner = true;
  bool fillInterstitial = true;
  bool fillRewarded = true;
  bool fillRewardedInterstitial = true;
  bool fillAppOpen = true;
  bool failShows = false;
  bool videoSupported = true;
  bool videoInitializes = true;
  bool videoFills = true;
  bool notificationStatus = true;  // false: a device that cannot report a reminder's status

  static void ReflectRecord(engine::RecordBuilder<AdSimulation>& r) {
    r.KEL_FIELD(networkInitializes)
        .KEL_FIELD(fillBanner)
        .KEL_FIELD(fillInterstitial)
        .KEL_FIELD(fillRewarded)
        .KEL_FIELD(fillRewardedInterstitial)
        .KEL_FIELD(fillAppOpen)
        .KEL_FIELD(failShows)
        .KEL_FIELD(videoSupported)
        .KEL_FIELD(videoInitializes)
        .KEL_FIELD(videoFills)
        .KEL_FIELD(notificationStatus);
  }
};

}  // namespace game

KEL_ENUM_NAMES(game::LoadNetworkAds, {"Yes", game::LoadNetworkAds::Yes}, {"No", game::LoadNetworkAds::No})
KEL_ENUM_NAMES(game::LoadVideoAds, {"Yes", game::LoadVideoAds::Yes}, {"No", game::LoadVideoAds::No})
KEL_ENUM_NAMES(game::LoadBrenvoAds, {"Yes", game::LoadBrenvoAds::Yes}, {"No", game::LoadBrenvoAds::No})
KEL_ENUM_NAMES(game::CrossPromo, {"Yes", game::CrossPromo::Yes}, {"No", game::CrossPromo::No})
KEL_ENUM_NAMES(game::BannerPos, {"Top", game::BannerPos::Top}, {"Bottom", game::BannerPos::Bottom})
