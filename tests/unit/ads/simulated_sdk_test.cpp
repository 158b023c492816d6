// The simulated ad SDKs' contracts: start-up outcomes, offline loads, the consent module's
// records, the video SDK's notifications, and the child-directed tags on every request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "platform/mobile_ads/consent.h"
#include "platform/mobile_ads/mobile_ads.h"
#include "platform/video_ads/video_ads.h"
#include "tests/unit/ads/ads_fixture.h"

namespace sg::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Drives the SDKs directly: the scene has no ad manager, so the requests and answers seen here
// come from the test's own calls.
class SdkTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    openJson(R"({"objects":[{"name":"Empty"}]})");
    engine_->app().setReachabilityOverride(true);
  }
  // The wait of 0.2 s covers the fixture's latency of 0.1 s, so the answer arrives while the local
  // flag still exists. Call this before raising the latency, or the check fails.
  void startMobile() {
    bool done = false;
    ads::MobileAds::initialize([&](auto status) { done = status.has_value(); });
    waitSeconds(0.2);
    ASSERT_TRUE(done);
  }
};

TEST_F(SdkTest, InitFailNFailsThatManyAttemptsThenSucceedsAndNeverDoesNotAnswer) {
  network().script().init = ads::InitOutcome::Fail;
  // Counts down with each failed attempt: 2 makes the first two calls fail and the third succeed,
  // although the script still says Fail.
  network().script().initFailuresLeft = 2;
  std::vector<bool> outcomes;
  for (int i = 0; i < 3; ++i) {
    ads::MobileAds::initialize([&](auto status) { outcomes.push_back(status.has_value()); });
    waitSeconds(0.2);
  }
  EXPECT_EQ(outcomes, (std::vector<bool>{false, false, true}));

  // Five seconds is fifty times the latency, so the list staying at three shows that the callback
  // is not called at all, rather than called late.
  network().script().init = ads::InitOutcome::Never;
  ads::MobileAds::initialize([&](auto) { outcomes.push_back(true); });
  waitSeconds(5);
  EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(SdkTest, NothingLoadsOfflineAndLoadsAnswerAfterTheLatency) {
  startMobile();
  // Raised only after startMobile, which waits just 0.2 s. From here an answer is due at 1 s: none
  // after 0.9 s, one after 1.1 s.
  network().script().latencySeconds = 1.0;
  int answers = 0;
  std::optional<ads::AdError> error;
  ads::InterstitialAd::load("unit", {}, [&](auto ad, auto e) {
    ++answers;
    error = e;
    // Each answer brings either an ad or an error, never both and never neither.
    EXPECT_EQ(ad == nullptr, e.has_value());
  });
  waitSeconds(0.9);
  EXPECT_EQ(answers, 0);
  waitSeconds(0.2);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(error);

  // A load started offline still gets its answer, an error, once the latency has passed; callers
  // can count on their callback in both cases.
  engine_->app().setReachabilityOverride(false);
  ads::RewardedAd::load("unit", {}, [&](auto, auto e) {
    ++answers;
    error = e;
  });
  bool videoFailed = false;
  struct Listener : ads::VideoAdsLoadListener {
    // A local class cannot use the test's local variables, so it reaches the flag through this
    // pointer, which must be set before the load.
    bool* failed;
    void OnVexaAdsAdLoaded(const std::string&) override {}
    void OnVexaAdsFailedToLoad(const std::string&, ads::VideoLoadError, const std::string&) override { *failed = true; }
  } listener;
  listener.failed = &videoFailed;
  ads::VideoAds::load("Rewarded_Android", &listener);
  waitSeconds(1.1);
  ASSERT_TRUE(error);
  EXPECT_THAT(error->message, HasSubstr("offline"));
  EXPECT_TRUE(videoFailed);
}

TEST_F(SdkTest, EveryRequestLineCarriesTheChildDirectedTags) {
  // Set before the SDK starts so that the start-up line carries the tags as well as the later
  // requests.
  ads::MobileAds::setRequestConfiguration(
      {.testDeviceIds = {"SIMULATOR", ""}, .tagForChildDirectedTreatment = true, .tagForUnderAgeOfConsent = true,
       .maxAdContentRating = "G"});
  startMobile();
  ads::BannerView::create("b", ads::AdSize::banner(), ads::AdPosition::Bottom)->loadAd({});
  ads::AppOpenAd::load("o", ads::ScreenOrientation::LandscapeLeft, {}, {});
  waitSeconds(0.2);
  int lines = 0;
  for (const auto& line : logSince())
    if (line.starts_with("Ad network:")) {
      ++lines;
      EXPECT_THAT(line, HasSubstr("[child-directed, under age of consent, rating G]"));
    }
  // Without a minimum the loop would also pass on a log with no network lines in it at all.
  EXPECT_GE(lines, 5);
}

TEST_F(SdkTest, ConsentDecisionIsKeptInTheStoreForALaterRun) {
  // Replaces the fixture's NotRequired, under which no form would come up, so that the outcome
  // depends on what the store holds.
  network().script().consent = ads::ConsentScript::FromRecords;
  EXPECT_FALSE(ads::ConsentInformation::canRequestAds());
  std::vector<std::optional<std::string>> reports;
  ads::ConsentController::gather([&](auto e) { reports.push_back(e); });
  waitSeconds(0.2);
  EXPECT_EQ(ads::ConsentInformation::consentStatus(), ads::ConsentStatus::Required);
  EXPECT_TRUE(reports.empty()) << "the form waits for an answer";
  // Agreeing is a two-step path: the tap opens the gate and leaves the form standing, and the
  // report and the stored decision come only when the gate's answer has been typed.
  tap("ConsentAgree");
  EXPECT_TRUE(reports.empty()) << "agreeing waits for the grown-ups' gate";
  EXPECT_NE(overlayObject("ConsentForm"), nullptr);
  passGrownUpsGate();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0]);
  EXPECT_TRUE(ads::ConsentInformation::canRequestAds());
  EXPECT_EQ(engine_->store().getInt(ads::ConsentInformation::kDecisionKey), 1);

  // Clears what the module remembers in the process but not the store, which is why the agreement
  // is still found afterwards.
  ads::ConsentInformation::reset();  // a new run on the same data folder
  EXPECT_TRUE(ads::ConsentInformation::canRequestAds()) << "before any refresh, from the record";
  ads::ConsentController::gather([&](auto e) { reports.push_back(e); });
  waitSeconds(0.2);
  // The second gather reports without a tap, which makes two reports in total; the list is not
  // cleared between the steps.
  EXPECT_EQ(reports.size(), 2u) << "no form this time";
  EXPECT_EQ(overlayObject("ConsentAgree"), nullptr);

  ads::ConsentController::showPrivacyOptions([&](auto e) { reports.push_back(e); });
  // Declining needs no gate: the third report is there right after the tap, and the earlier
  // agreement no longer counts.
  tap("ConsentDecline");
  EXPECT_EQ(reports.size(), 3u);
  EXPECT_FALSE(ads::ConsentInformation::canRequestAds());
}

TEST_F(SdkTest, ConsentRefreshOfflineReportsAnError) {
  // The device goes offline before gather, so the refresh itself fails and its error reaches the
  // same callback that would report a finished form.
  engine_->app().setReachabilityOverride(false);
  std::optional<std::string> error;
  ads::ConsentController::gather([&](auto e) { error = e; });
  waitSeconds(0.2);
  ASSERT_TRUE(error);
  EXPECT_THAT(*error, HasSubstr("offline"));
}

// One object takes all three listener roles and writes to one list, so a test can check the order
// of notifications across starting, loading and showing.
struct VideoRecorder : ads::VideoAdsInitializationListener, ads::VideoAdsLoadListener, ads::VideoAdsShowListener {
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init"); }
  void OnInitializationFailed(ads::VideoInitializationError, const std::string&) override { heard.push_back("init failed"); }
  void OnVexaAdsAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
  void OnVexaAdsFailedToLoad(const std::string& p, ads::VideoLoadError, const std::string&) override {
    heard.push_back("load failed " + p);
  }
  void OnVexaAdsShowFailure(const std::string& p, ads::VideoShowError, const std::string&) override {
    heard.push_back("show failed " + p);
  }
  void OnVexaAdsShowStart(const std::string& p) override { heard.push_back("start " + p); }
  void OnVexaAdsShowClick(const std::string& p) override { heard.push_back("click " + p); }
  void OnVexaAdsShowComplete(const std::string& p, ads::VideoShowCompletionState s) override {
    // The completion state is written as its enum number, which is where the 1 in `complete
    // Interstitial_Android 1` comes from.
    heard.push_back("complete " + p + " " + std::to_string(static_cast<int>(s)));
  }
};

TEST_F(SdkTest, VideoPlacementsNotifyTheirListenersAndAGoneListenerHearsNothing) {
  VideoRecorder r;
  // The video SDK has not been started yet, so this show must fail. The notice comes in a later
  // frame, so a listener is not called back while its own call is still running.
  ads::VideoAds::show("Interstitial_Android", &r);
  EXPECT_TRUE(r.heard.empty()) << "a failure is reported later, not inside the call";
  frames(2);
  ads::VideoAds::initialize("5551234", false, &r);
  waitSeconds(0.2);
  ads::VideoAds::load("Interstitial_Android", &r);
  waitSeconds(0.2);
  ads::VideoAds::show("Interstitial_Android", &r);
  tap("AdCard");            // the card itself is no click
  tap("AdCallToAction");    // nor its button in the first second
  waitSeconds(1);
  tap("AdCallToAction");
  // The close button is pressed only after the interstitial's full length and a tenth of a second
  // more, so the completion follows a full viewing.
  waitSeconds(ads::VideoAds::kInterstitialSeconds + 0.1);
  tap("AdClose");
  ads::VideoAds::show("Interstitial_Android", &r);  // shown once: must load again
  frames(2);
  EXPECT_EQ(r.heard, (std::vector<std::string>{"show failed Interstitial_Android", "init", "loaded Interstitial_Android",
                                               "start Interstitial_Android", "click Interstitial_Android",
                                               "complete Interstitial_Android 1",
                                               "show failed Interstitial_Android"}));
  {
    // The listener is destroyed at the end of this block, before the 0.1 s latency is over. The
    // wait below passes the moment of the answer, which must not reach the dead object.
    VideoRecorder gone;
    ads::VideoAds::load("Rewarded_Android", &gone);
  }
  EXPECT_NO_THROW(waitSeconds(0.2));
}

TEST_F(SdkTest, FullScreenOverlayTakesEveryTouchAndPausesTheSound) {
  startMobile();
  std::shared_ptr<ads::AppOpenAd> ad;
  // The ad is handed over in the callback, and the test keeps its own shared pointer so that it
  // can still ask about the ad after it has closed.
  ads::AppOpenAd::load("o", ads::ScreenOrientation::LandscapeLeft, {}, [&](auto a, auto) { ad = a; });
  waitSeconds(0.2);
  ASSERT_TRUE(ad);
  ad->show();
  frames(1);
  auto* audio = engine_->system<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->paused());
  // Anywhere on the screen, a press lands on the overlay.
  for (Vec2 p : {Vec2{5, 5}, Vec2{640, 360}, Vec2{1275, 715}}) {
    // The points are two opposite corners and the middle. A button must be found at each, and it
    // must sit on the canvas with the full-screen order, so nothing beneath can take the press.
    Button* b = UiSystem::buttonAt(p);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ads::AdOverlay::kFullScreenOrder, canvasOf(b->gameObject())->sortingOrder);
  }
  tap("AdClose");
  // Closing the overlay must undo the pause, or the game would stay silent after the ad.
  EXPECT_FALSE(audio->paused());
  EXPECT_FALSE(ad->canShowAd()) << "an ad shows once";
}

// A click needs intent: only the ad's own button counts, and only from 1 s after it appeared.
TEST_F(SdkTest, AFullScreenAdCountsAClickOnlyOnItsOwnButtonAfterASecond) {
  startMobile();
  std::shared_ptr<ads::InterstitialAd> ad;
  ads::InterstitialAd::load("i", {}, [&](auto a, auto) { ad = a; });
  waitSeconds(0.2);
  ASSERT_TRUE(ad);
  ad->show();
  frames(1);
  // Counts over the whole log each time, so the numbers are running totals and not clicks since
  // the last check.
  auto clicks = [&] {
    int n = 0;
    for (const auto& line : logSince()) n += line.find("Ad network: clicked") != std::string::npos;
    return n;
  };
  tap("AdCard");
  tap("AdCallToAction");
  // Each tap runs a frame too. The press after this wait comes 51 frames after the ad appeared,
  // 0.85 s, and the last one comes after 65 frames, about 1.08 s, so the two lie on either side of
  // the limit.
  waitSeconds(0.8);
  tap("AdCallToAction");
  EXPECT_EQ(clicks(), 0) << "the card, and the button in the first second, are no clicks";
  waitSeconds(0.2);
  tap("AdCard");
  EXPECT_EQ(clicks(), 0);
  tap("AdCallToAction");
  EXPECT_EQ(clicks(), 1);
}

}  // namespace
}  // namespace sg::test
