// The ad facade: the consent metadata handed over once per process, forwarding only when an
// ad manager exists, and the splash's timers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/ads/game_constants.h"
#include "game/ads/loading.h"
#include "game/ads/quorl_ad_handler.h"
#include "tests/unit/ads/ads_fixture.h"

namespace sg::test {
namespace {

using ::testing::Contains;

// Adds a fresh-process state to the ads fixture. The flag is static and would otherwise carry over
// from one test to the next, so that a later test would find the consent already handed over.
class AdFacadeTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    GameConstants::firstTimeCheck = false;  // as in a new process
  }
};

TEST_F(AdFacadeTest, OnlyTheFirstInitializeSdkHandsOverTheConsent) {
  openJson(R"({"objects":[{"name":"Empty"}]})");
  QuorlAdHandler::initializeSDK(true);
  // The differing value shows that a later call is ignored as a whole: it neither adds a second
  // entry nor changes the first.
  QuorlAdHandler::initializeSDK(false);
  QuorlAdHandler::initializeSDK(true);
  EXPECT_TRUE(GameConstants::firstTimeCheck);
  EXPECT_EQ(ads::VideoAds::metaData(), std::vector<std::string>{"gdpr consent=true"});
}

TEST_F(AdFacadeTest, WithoutAnAdManagerEveryMomentDoesNothing) {
  openJson(R"({"objects":[{"name":"Empty"}]})");
  ASSERT_EQ(AdCalls::instance, nullptr);
  // The moments are called through function pointers, so another one that takes no arguments can
  // be added to the list.
  for (auto moment : {&QuorlAdHandler::showSuccessInterstitial, &QuorlAdHandler::showMREC, &QuorlAdHandler::hideMREC,
                      &QuorlAdHandler::ShowOpenAd, &QuorlAdHandler::hideBanner})
    EXPECT_NO_THROW(moment());
  frames(2);
  // One copy of the lines: two calls would give begin and end of two different lists.
  const auto lines = logSince();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Ad network:"); }));
}

TEST_F(AdFacadeTest, SuccessInterstitialWithNothingReadyStartsBothLoads) {
  // With neither SDK able to show anything, each call has to end quietly. The log must still hold
  // a video placement request and the mobile path's "Admob not Loaded".
  network().script().videoInitOk = false;
  network().script().fill[ads::AdFormat::Interstitial] = false;
  startedAds();
  QuorlAdHandler::showSuccessInterstitial();
  QuorlAdHandler::showBanner();
  QuorlAdHandler::loadRewaredVideo();
  QuorlAdHandler::showRewardedVideo();
  frames(1);
  EXPECT_FALSE(overlayUp());
  EXPECT_THAT(logSince(), Contains("No Interstital was Loaded"));
  EXPECT_THAT(logSince(), Contains(::testing::HasSubstr("request video placement Interstitial_Android")));
  EXPECT_THAT(logSince(), Contains("Admob not Loaded"));
}

TEST_F(AdFacadeTest, SplashWaitsToBeToldOrFallsBackAfterFifteenSeconds) {
  AdCalls::appOpenAllowed = true;  // the splash waits to be told only where app-open ads are allowed
  openJson(R"({"objects":[{"name":"Splash","components":[{"type":"Loading"}]}]})");
  frames(1);
  Loading* splash = engine_->world().findComponent<Loading>();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->isInvoking("ChangeScene"));
  // Stops 0.1 s short of the fallback, and the next wait goes 0.1 s past it, so the two checks
  // enclose the moment the timers start.
  waitSeconds(Loading::kFallbackDelay - 0.1);
  EXPECT_FALSE(splash->isInvoking("ChangeScene"));
  waitSeconds(0.2);
  // isInvoking reports a timer that is pending, not one that has run: the fallback schedules both
  // the scene change and the ad.
  EXPECT_TRUE(splash->isInvoking("ChangeScene"));
  EXPECT_TRUE(splash->isInvoking("ShowOpenAd"));
  EXPECT_THAT(logSince(), Contains(::testing::HasSubstr("nothing started the app-open timers")));
}

TEST_F(AdFacadeTest, SplashToldInTimeDoesNotFallBack) {
  AdCalls::appOpenAllowed = true;  // the splash waits to be told only where app-open ads are allowed
  openJson(R"({"objects":[{"name":"Splash","components":[{"type":"Loading"}]}]})");
  frames(1);
  // Stands in for whoever tells the splash to go on. The wait then runs past the full fallback
  // delay, since the missing line means nothing before that.
  engine_->world().findComponent<Loading>()->StartOpenAd();
  waitSeconds(Loading::kFallbackDelay + 0.1);
  EXPECT_THAT(logSince(), ::testing::Not(Contains(::testing::HasSubstr("nothing started the app-open timers"))));
}

TEST_F(AdFacadeTest, AppoenHandsOverConsentAndOpensSceneOneAfterEightSeconds) {
  // The splash opens its next scene by build index, so the list has to be read before its timer
  // runs out.
  engine_->scenes().readBuildList();
  openJson(R"({"objects":[{"name":"Splash","components":[{"type":"Appoen"}]}]})");
  frames(1);
  EXPECT_EQ(ads::VideoAds::metaData(), std::vector<std::string>{"gdpr consent=true"});
  Appoen* splash = engine_->world().findComponent<Appoen>();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isInvoking("ShowOpenAd"));
  // 7.9 s and then 0.2 s more enclose the eight seconds: the splash's own scene is still open at
  // the first check, and scene 1 at the second.
  waitSeconds(7.9);
  EXPECT_EQ(engine_->scenes().activeName(), "Test");
  waitSeconds(0.2);
  EXPECT_EQ(engine_->scenes().activeIndex(), 1);  // "Second" in the test build list
}

TEST_F(AdFacadeTest, AdInspectorShowsItsCardAndReportsSuccessOnceClosed) {
  startedAds().OpenAdInspector();
  frames(1);
  EXPECT_THAT(logSince(), Contains("Opening ad Inspector."));
  ASSERT_NE(overlayObject("AdInfo"), nullptr);
  // Success is looked for after the close, since the inspector reports its result when its card
  // goes away.
  tap("AdClose");
  EXPECT_THAT(logSince(), Contains("Ad Inspector opened successfully."));
}

TEST_F(AdFacadeTest, AdInspectorBeforeTheSdkStartsReportsItsError) {
  // The SDK never finishes starting, so the inspector call must come back with an error. It is in
  // the log without any frames being run.
  network().script().init = ads::InitOutcome::Never;
  AdCalls& ads = openAdScene(true);
  ads.OpenAdInspector();
  EXPECT_THAT(logSince(), Contains("Ad Inspector failed to open with error: The mobile ads SDK has not been initialised"));
}

TEST_F(AdFacadeTest, QuittingReportsGameExittedOnceWithTheOpenScenesName) {
  openJson(R"({"objects":[{"name":"Empty"}]})", "0.MainMenu");
  engine_->store().setInt(ads::ConsentInformation::kDecisionKey, 1);
  engine_->app().quit();
  engine_->app().quit();  // the notification goes out once
  // The file holds one JSON object per line, so each line is parsed by itself.
  std::ifstream in(data_->path() / "analytics.jsonl");
  std::vector<nlohmann::json> events;
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  // Has to be an assertion: the next lines read events[0]. A count of 2 would mean that the second
  // quit() was reported too.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "GameExitted");
  // The scene's name is the key and 1.0 its value; nlohmann reads the nested braces as an object
  // with one member.
  EXPECT_EQ(events[0]["params"], nlohmann::json({{"0.MainMenu", 1.0}}));
}

}  // namespace
}  // namespace sg::test
