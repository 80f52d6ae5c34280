#include "platform/adnetwork/simulation.h"

namespace platform::ads {

void InterstitialAd::LoadAd(const AdRequest& request) {
  AdNetwork& network = AdNetwork::current();
  network.record(request);
  std::weak_ptr<FullScreenAd> weak = shared_from_this();
  network.startLoad(shared_from_this(), [weak](std::optional<AdError> error) {
    auto self = std::static_pointer_cast<InterstitialAd>(weak.lock());
    if (!self || self->destroyed()) return;
    if (error) {
      if (auto f = self->OnAdFailedToLoad) f(*error);
    } else if (auto f = self->OnAdLoaded) {
      f();
    }
  });
}

void RewardedAd::LoadAd(const AdRequest& request) {
  AdNetwork& network = AdNetwork::current();
  network.record(request);
  std::weak_ptr<FullScreenAd> weak = shared_from_this();
  network.startLoad(shared_from_this(), [weak](std::optional<AdError> error) {
    auto self = std::static_pointer_cast<RewardedAd>(weak.lock());
    if (!self || self->destroyed()) return;
    if (error) {
      if (auto f = self->OnAdFailedToLoad) f(*error);
    } else if (auto f = self->OnAdLoaded) {
      f();
    }
  });
}

void RewardedAd::Show() { show(); }

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  AdNetwork& network = AdNetwork::current();
  network.record(request);
  auto ad = std::make_shared<RewardedInterstitialAd>(adUnitId);
  // The pending load holds the ad until it completes; only a filled one reaches the caller.
  network.startLoad(ad, [ad, done = std::move(done)](std::optional<AdError> error) {
    if (!done) return;
    if (error)
      done(nullptr, error);
    else
      done(ad, std::nullopt);
  });
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback done) {
  AdNetwork& network = AdNetwork::current();
  network.record(request);
  auto ad = std::make_shared<AppOpenAd>(adUnitId, orientation);
  network.startLoad(ad, [ad, done = std::move(done)](std::optional<AdError> error) {
    if (!done) return;
    if (error)
      done(nullptr, error);
    else
      done(ad, std::nullopt);
  });
}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  AdNetwork& network = AdNetwork::current();
  network.record(request);
  network.startBannerLoad(shared_from_this());
}

void BannerView::Show() {
  visible_ = true;
  AdNetwork::current().bannerChanged();
}

void BannerView::Hide() {
  visible_ = false;
  AdNetwork::current().bannerChanged();
}

void BannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  if (auto* network = engine::engine().findSystem<AdNetwork>()) network->bannerChanged();
}

}  // namespace platform::ads
