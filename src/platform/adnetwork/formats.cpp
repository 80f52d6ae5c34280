#include "platform/adnetwork/simulation.h"

namespace platform::ads {

namespace {

// A format loaded into an ad object the game already holds: its own events tell the outcome.
template <class Ad>
void loadInto(Ad& ad, const RequestOptions& request) {
  AdNetwork& network = AdNetwork::current();
  network.record(request);
  std::weak_ptr<FullScreenAd> weak = ad.shared_from_this();
  network.startLoad(ad.shared_from_this(), [weak](std::optional<AdFailure> error) {
    auto self = std::static_pointer_cast<Ad>(weak.lock());
    if (!self || self->destroyed()) return;
    if (error) {
      if (auto f = self->OnLoadFailed) f(*error);
    } else if (auto f = self->OnLoaded) {
      f();
    }
  });
}

// A format whose static Load hands a new ad to the callback: the pending load holds the ad until it
// completes, and only a filled one reaches the caller.
template <class Ad, class Done>
void loadNew(std::shared_ptr<Ad> ad, const RequestOptions& request, Done done) {
  AdNetwork& network = AdNetwork::current();
  network.record(request);
  network.startLoad(ad, [ad, done = std::move(done)](std::optional<AdFailure> error) {
    if (!done) return;
    if (error)
      done(nullptr, error);
    else
      done(ad, std::nullopt);
  });
}

}  // namespace

void InterstitialAd::Fetch(const RequestOptions& request) { loadInto(*this, request); }

void RewardedAd::Fetch(const RequestOptions& request) { loadInto(*this, request); }

void RewardedAd::Show() { show(); }

void RewardedInterstitialAd::Load(const std::string& adUnitId, const RequestOptions& request, LoadCallback done) {
  loadNew(std::make_shared<RewardedInterstitialAd>(adUnitId), request, std::move(done));
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const RequestOptions& request,
                     LoadCallback done) {
  loadNew(std::make_shared<AppOpenAd>(adUnitId, orientation), request, std::move(done));
}

BannerAd::~BannerAd() = default;

void BannerAd::Fetch(const RequestOptions& request) {
  if (destroyed_) return;
  AdNetwork& network = AdNetwork::current();
  network.record(request);
  network.startBannerLoad(shared_from_this());
}

void BannerAd::Show() {
  visible_ = true;
  AdNetwork::current().bannerChanged();
}

void BannerAd::Hide() {
  visible_ = false;
  AdNetwork::current().bannerChanged();
}

void BannerAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  if (auto* network = engine::engine().findSystem<AdNetwork>()) network->bannerChanged();
}

}  // namespace platform::ads
