// The banner's strip: the bottom banner keeps its real height (50 dp at a phone's density)
// free for as long as it may show, and gives the screen back once it cannot.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/layout_area.h"
#include "engine/render/screen.h"
#include "tests/unit/ads/ads_fixture.h"

namespace sg::test {
namespace {

TEST_F(AdsTest, TheBottomBannerKeepsItsStripWhileItMayShow) {
  Screen saved = Screen::current();
  AdCalls& ads = startedAds();
  network().script().latencySeconds = 2;
  EXPECT_EQ(LayoutArea::reservedBottom(), 0) << "no banner asked for yet";
  for (int i = 0; i < 60 * 10 && !ads.bannerView1; ++i) frames(1);
  ASSERT_TRUE(ads.bannerView1);
  // Requested and still loading: the strip is kept already, so nothing jumps when it comes.
  EXPECT_FALSE(ads.bannerView1->visible());
  EXPECT_EQ(LayoutArea::reservedBottom(), 100);
  waitSeconds(2.1);
  ASSERT_TRUE(ads.bannerView1->visible());
  struct Case {
    int w, h, strip;
  } const cases[] = {{1280, 720, 100}, {1024, 768, 107}, {2340, 1080, 150}};
  for (const Case& c : cases) {
    Screen::current() = {c.w, c.h};
    frames(1);
    EXPECT_EQ(LayoutArea::reservedBottom(), c.strip) << c.w << "x" << c.h;
    auto rect = ads.bannerView1->screenRect();
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->h, c.h / 360.0f * 50, 0.5f);
    EXPECT_NEAR(rect->w, c.h / 360.0f * 320, 0.5f);
    EXPECT_NEAR(rect->y, c.h - rect->h, 0.5f) << "the banner lies in the strip";
  }
  Screen::current() = saved;
  ads.RemoveBanner();
  EXPECT_EQ(LayoutArea::reservedBottom(), 0) << "a banner that is gone gives the screen back at once";
}

TEST_F(AdsTest, OfflineNoBannerCanShowAndTheScreenIsTheGames) {
  AdCalls& ads = startedAds();
  engine_->app().setReachabilityOverride(false);
  waitSeconds(AdCalls::kRemainingAdsDelay + 1);
  ASSERT_TRUE(ads.bannerView1) << "requested all the same";
  EXPECT_FALSE(ads.bannerView1->visible());
  EXPECT_EQ(LayoutArea::reservedBottom(), 0);
  engine_->app().setReachabilityOverride(true);
  frames(1);
  EXPECT_EQ(LayoutArea::reservedBottom(), 100) << "online again, the banner may still come";
}

}  // namespace
}  // namespace sg::test
