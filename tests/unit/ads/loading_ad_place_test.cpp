// The medium rectangle on the real loading screen: the banner hides while it shows, and the
// caption and the bar stand beside it, on screen, at 16:9, 4:3 and 19.5:9; when the bar is
// full they go back and the banner returns.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/screen_controls.h"
#include "engine/ui/ui_layout.h"
#include "tests/unit/ads/ads_fixture.h"

namespace sg::test {
namespace {

TEST_F(AdsTest, OnTheLoadingScreenTheRectangleHasAPlaceOfItsOwn) {
  Screen saved = Screen::current();
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 1);  // banner and rectangle have loaded
  ASSERT_TRUE(ads.isBigBannerLoaded);
  ASSERT_TRUE(ads.bannerView1 && ads.bannerView1->visible());
  std::ifstream file(SG_SOURCE_DIR "/content/scenes/loading.json");
  openJson(std::string(std::istreambuf_iterator<char>(file), {}), "Loading");
  frames(2);
  struct Size {
    int w, h;
  } const sizes[] = {{1280, 720}, {1024, 768}, {2340, 1080}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::current() = {s.w, s.h};
    frames(1);
    EXPECT_FALSE(ads.bannerView1->visible());
    auto ad = ads.BigBannerView->screenRect();
    ASSERT_TRUE(ad);
    for (const char* path : {"/Canvas/Loading", "/Canvas/LoadingAd", "/Canvas/BarFrame"}) {
      GameObject* o = engine_->scenes().active()->findByPath(path);
      ASSERT_NE(o, nullptr) << path;
      ScreenRect r = uiNode(*o)->rect;
      EXPECT_FALSE(overlaps(r, *ad)) << path << " meets the rectangle";
      EXPECT_GE(r.x, 0) << path;
      EXPECT_LE(r.x + r.w, static_cast<float>(s.w)) << path;
    }
  }
  waitSeconds(4.2);  // the bar is full: the rectangle hides and the banner comes back
  EXPECT_FALSE(ads.BigBannerView->visible());
  EXPECT_TRUE(ads.bannerView1->visible());
  Screen::current() = saved;
}

}  // namespace
}  // namespace sg::test
