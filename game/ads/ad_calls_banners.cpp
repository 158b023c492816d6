// The ad manager's banner formats: the two standard banners, shown by the SDK as they load,
// and the medium rectangle, kept hidden until the loading screen shows it (the banners hide
// meanwhile), and the ad-free screens that keep them all away.
#include "engine/log/log.h"
#include "game/ads/ad_calls.h"
#include "game/ads/ad_consent_gate.h"

namespace sg {

std::shared_ptr<ads::BannerView> AdCalls::makeBanner(const std::string& unit, ads::AdPosition position) {
  ads::AdSize size = _bannerType == AdSizes::SmartBanner ? ads::AdSize::smartBanner() : ads::AdSize::banner();
  auto view = ads::BannerView::create(unit, size, position);
  if (adsAway_) view->hide();  // it would show itself on load
  view->loadAd(ads::AdRequest{});
  return view;
}

void AdCalls::RequestBanner1() {
  log::info("Banner Ad 1 Req");
  if (!AdConsentGate::allows("request banner 1")) return;
  bannerView1 = makeBanner(Admob_Banner_Android1, _bannerPosition1);
}

void AdCalls::RequestBanner2() {
  log::info("Banner Ad 2 Req");
  if (!AdConsentGate::allows("request banner 2")) return;
  bannerView2 = makeBanner(Admob_Banner_Android2, _bannerPosition2);
}

void AdCalls::ShowBanner() {
  RequestBanner1();
  if (TwoBanners) RequestBanner2();
}

void AdCalls::RemoveBanner() {
  try {
    if (bannerView1) bannerView1->destroy();
    if (bannerView2) bannerView2->destroy();
  } catch (const std::exception& e) {
    log::info(e.what());
  }
}

void AdCalls::RequestBigBanner() {
  log::info("Big Banner Ad Req");
  if (!AdConsentGate::allows("request mrec")) return;
  BigBannerView = ads::BannerView::create(Admob_Big_Banner_Android, ads::AdSize::mediumRectangle(),
                                          ads::AdPosition::BottomLeft);
  BigBannerView->onBannerAdLoaded = whileAlive([](AdCalls& a) { a.BigBannerAdLoaded(); });
  BigBannerView->loadAd(ads::AdRequest{});
}

void AdCalls::BigBannerAdLoaded() {
  log::info("Big Banner Ad Loaded");
  if (BigBannerView) BigBannerView->hide();
  isBigBannerLoaded = true;
}

// The banners step aside while the rectangle shows, so the two never meet on screen.
void AdCalls::showBigBanner() {
  if (adsAway_ || !isBigBannerLoaded || !BigBannerView || !AdConsentGate::allows("show mrec")) return;
  for (auto* view : {&bannerView1, &bannerView2})
    if (*view && !(*view)->destroyed()) {
      (*view)->hide();
      bannersHiddenForBigBanner_ = true;
    }
  BigBannerView->show();
}

void AdCalls::hideBigBanner() {
  if (!isBigBannerLoaded || !BigBannerView) return;
  BigBannerView->hide();
  if (!bannersHiddenForBigBanner_) return;
  bannersHiddenForBigBanner_ = false;
  for (auto* view : {&bannerView1, &bannerView2})
    if (*view && !(*view)->destroyed()) (*view)->show();
}

void AdCalls::KeepAdsAway(bool away) {
  if (away == adsAway_) return;
  adsAway_ = away;
  if (away) hideBigBanner();
  for (auto* view : {&bannerView1, &bannerView2}) {
    if (!*view || (*view)->destroyed()) continue;
    if (away) (*view)->hide();
    else if (!bannersHiddenForBigBanner_) (*view)->show();
  }
  log::info(away ? "Ads: kept away from this screen" : "Ads: back after an ad-free screen");
}

}  // namespace sg
