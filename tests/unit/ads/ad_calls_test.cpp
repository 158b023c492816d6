// The ad manager's formats against the simulated SDKs: the rewarded callback table, the
// interstitial and its video fallback, the app-open slot, the banners and medium rectangle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/unit/ads/ads_fixture.h"

namespace sg::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// --- ShowRewardedAd: one row per line of the callback table -------------------------------

struct RewardedRow {
  // Becomes the test's name suffix through the generator below, so it must be unique in the table
  // and hold only letters, digits and underscores; googletest rejects other names.
  const char* name;
  std::function<void(AdsTest&, ads::NetworkScript&)> before;  // before the SDKs start
  std::function<void(AdsTest&)> watch;                        // after the call
  // Totals expected at the end of the test, after watch has run. A callback that runs twice
  // therefore shows up as 2 and not as a pass.
  int successes, failures;
  // Adds a check between the call and watch that Fail has already run. A row that leaves it false
  // says nothing about when its callbacks come.
  bool failInsideCall = false;
};

// googletest finds this by argument-dependent lookup and uses it to name the row in messages;
// without it, a struct of std::function objects would be printed as raw bytes.
void PrintTo(const RewardedRow& row, std::ostream* os) { *os << row.name; }

class RewardedTable : public AdsTest, public ::testing::WithParamInterface<RewardedRow> {};

// Each row scripts the network, starts the ads, makes one rewarded call and then plays the viewer
// through watch. The callbacks hold references to the two local counters, so whatever a row wants
// counted has to happen before watch returns.
TEST_P(RewardedTable, CallbacksAreThoseOfTheTable) {
  const RewardedRow& row = GetParam();
  // Has to come before startedAds(): the first rewarded load is asked for during start-up, and its
  // answer depends on the script at that time.
  row.before(*this, network().script());
  AdCalls& ads = startedAds();
  int successes = 0, failures = 0;
  ads.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
  if (row.failInsideCall) {
    EXPECT_EQ(failures, 1) << "Fail must run before the call returns";
  }
  row.watch(*this);
  EXPECT_EQ(successes, row.successes);
  EXPECT_EQ(failures, row.failures);
}

// 10.2 s is long enough for the reward to be earned; the row that closes after 3 s earns nothing.
void watchToTheEnd(AdsTest& t) {
  t.waitSeconds(10.2);
  t.tap("AdClose");
}

INSTANTIATE_TEST_SUITE_P(
    AdCalls, RewardedTable,
    ::testing::Values(
        RewardedRow{"MobileAdWatchedEarnsOnce", [](AdsTest&, ads::NetworkScript&) {}, watchToTheEnd, 1, 0},
        RewardedRow{"MobileAdClosedEarlyEarnsNothing", [](AdsTest&, ads::NetworkScript&) {},
                    [](AdsTest& t) {
                      // Closed at 3 s, before the reward is due. The further 11 s carry the clock
                      // to 14 s, past the point where a full watch would have paid, so a late
                      // callback would still be counted. Closing early is not a failure either:
                      // both totals stay 0.
                      t.waitSeconds(3);
                      t.tap("AdClose");
                      t.waitSeconds(11);
                    },
                    0, 0},
        RewardedRow{"VideoFallbackSkippedStillEarns",
                    [](AdsTest&, ads::NetworkScript& s) { s.fill[ads::AdFormat::Rewarded] = false; },
                    [](AdsTest& t) {
                      // With no mobile ad to show, the call goes to the video SDK. Closing its ad
                      // after 1 s still counts as a success, unlike the mobile ad above, which
                      // pays nothing when closed early.
                      t.waitSeconds(1);
                      t.tap("AdClose");
                    },
                    1, 0},
        // Every video button answers: a video that cannot play reports Fail within a second.
        RewardedRow{"VideoFallbackWithNothingToShowFails",
                    [](AdsTest&, ads::NetworkScript& s) {
                      s.fill[ads::AdFormat::Rewarded] = false;
                      s.fill[ads::AdFormat::VideoRewarded] = false;
                    },
                    [](AdsTest& t) {
                      // Fail has to arrive within this first second. The 11 s that follow would
                      // expose a second Fail or a stray success, since the totals are compared
                      // after them.
                      t.waitSeconds(1);
                      EXPECT_EQ(t.count("Rewarded video cannot play: placement not ready"), 1);
                      t.waitSeconds(11);
                    },
                    0, 1},
        RewardedRow{"NoVideoSdkFailsAtOnce",
                    [](AdsTest&, ads::NetworkScript& s) {
                      // No mobile ad and a video SDK that did not start leave nothing to wait for,
                      // so Fail runs inside the call. The 12 s wait then checks that the total is
                      // still 1.
                      s.fill[ads::AdFormat::Rewarded] = false;
                      s.videoInitOk = false;
                    },
                    [](AdsTest& t) { t.waitSeconds(12); }, 0, 1, true},
        RewardedRow{"HeldAdNotShowableFallsBackToTheVideoSdk", [](AdsTest&, ads::NetworkScript&) {},
                    [](AdsTest& t) {
                      // The flag stays set while the next ad loads after a close: the video
                      // SDK's rewarded placement plays instead.
                      t.waitSeconds(10.2);
                      // The close pays the first call, which is the one success in this row's
                      // totals, and sets the next load going. No time passes before the next call,
                      // so that load has not answered yet.
                      t.tap("AdClose");
                      // The second call gets counters of its own. The row's totals stay at 1 and
                      // 0, which also shows that the first call's callback is not run again when
                      // the second ad ends.
                      int paid = 0, failed = 0;
                      AdCalls::instance->ShowRewardedAd([&] { ++paid; }, [&] { ++failed; });
                      // The flag is still true although the held ad has been used up, so it does
                      // not prove that a mobile ad can be shown. The call has to cope with that by
                      // itself.
                      EXPECT_TRUE(AdCalls::instance->isRewardedAdLoaded);
                      EXPECT_TRUE(t.overlayUp());
                      t.waitSeconds(10.2);
                      t.tap("AdClose");
                      EXPECT_EQ(paid, 1);
                      EXPECT_EQ(failed, 0);
                    },
                    1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The second call replaces both callbacks of the first. The result is exactly {2}: the first
// caller hears neither success (1) nor Fail (-1), and the log has a single completion.
TEST_F(AdsTest, TwoRewardedCallsInARowOnlyTheSecondSuccessRuns) {
  network().script().fill[ads::AdFormat::Rewarded] = false;
  AdCalls& ads = startedAds();
  std::vector<int> got;
  ads.ShowRewardedAd([&] { got.push_back(1); }, [&] { got.push_back(-1); });
  ads.ShowRewardedAd([&] { got.push_back(2); }, [&] { got.push_back(-2); });
  waitSeconds(10.2);
  tap("AdClose");
  EXPECT_EQ(got, std::vector<int>{2});
  EXPECT_EQ(count("Vexa Rew completed"), 1);
}

TEST_F(AdsTest, AfterAFailedMobileLoadEveryRewardedCallGoesToTheVideoSdk) {
  network().script().fill[ads::AdFormat::Rewarded] = false;
  AdCalls& ads = startedAds();
  int loadsBefore = count("Loading the rewarded ad.");
  // Both callbacks are empty here, so playing the ad to its end also checks that a caller may pass
  // nothing to run.
  ads.ShowRewardedAd({}, {});
  EXPECT_EQ(count("Loading the rewarded ad."), loadsBefore);  // the call itself loads nothing
  waitSeconds(10.2);
  tap("AdClose");
  auto lines = logSince();
  // std::count compares whole lines, while the fixture's count() is also used with fragments such
  // as " again in ". The exact match keeps longer lines that contain the same words out of the
  // total.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Vexa Rewarded Show"), 1);
}

// A failed load is tried again after 5, 10, 20 ... s, never more than 2 minutes apart, until
// one loads; then the wait starts over. Both SDKs' interstitials and rewarded ads do so.
TEST_F(AdsTest, FailedFullScreenLoadsAreRetriedLaterEachTimeUntilOneLoads) {
  // Pairs a format with the words its log lines use for it, so that the same checks can run over
  // all four.
  struct Format {
    ads::AdFormat format;
    const char* what;
  } const formats[] = {{ads::AdFormat::Rewarded, "rewarded ad"},
                       {ads::AdFormat::Interstitial, "interstitial ad1"},
                       {ads::AdFormat::VideoRewarded, "video rewarded"},
                       {ads::AdFormat::VideoInterstitial, "video interstitial"}};
  for (const auto& f : formats) network().script().fill[f.format] = false;
  startedAds();
  // The interstitials are first asked for after this delay, not at start-up. The extra second lets
  // those loads fail and write their first retry line.
  waitSeconds(AdCalls::kRemainingAdsDelay + 1);
  for (const auto& f : formats) EXPECT_EQ(count(std::string("Loading the ") + f.what + " again in 5 s"), 1) << f.what;
  // 5 + 10 + 20 + 40 + 80 + 120 s later the waits have reached their cap.
  waitSeconds(5 + 10 + 20 + 40 + 80 + 1);
  for (const auto& f : formats) {
    SCOPED_TRACE(f.what);
    // Each line is written when the load before it fails. After the first failure announces 5 s,
    // the retries fail at 5, 15, 35, 75 and 155 s and announce 10, 20, 40, 80 and 120 s. The wait
    // above is 156 s, so the 120 s line has been written once and the retry it announces is still
    // to come. The text "in 20 s" does not match "in 120 s", so the counts do not mix.
    for (int wait : {10, 20, 40, 80, 120})
      EXPECT_EQ(count(std::string("Loading the ") + f.what + " again in " + std::to_string(wait) + " s"), 1) << wait;
  }
  // Fill returns while the loads sit in their longest wait. 121 s outlasts the 120 s cap, so every
  // format gets a retry that can succeed.
  for (const auto& f : formats) network().script().fill[f.format] = true;
  waitSeconds(121);
  EXPECT_TRUE(AdCalls::instance->isRewardedAdLoaded);
  EXPECT_NE(AdCalls::instance->interstitial1, nullptr);
  // This total covers all four formats, including the two video ones, whose loaded state is not
  // checked directly. The next 300 s are more than two full waits at the cap, so a format that
  // still failed would add lines.
  int retries = count(" again in ");
  waitSeconds(300);
  EXPECT_EQ(count(" again in "), retries) << "a load that succeeded is not retried";
}

// A rewarded call that finds nothing loaded after a failed start-up load answers Fail; once
// the retry has loaded an ad, the next call plays and pays.
TEST_F(AdsTest, AVideoButtonFailsWhileNothingFillsAndPaysOnceFillIsBack) {
  // Both sources of a rewarded ad are empty, so the mobile ad is missing and the video that
  // replaces it cannot play either.
  network().script().fill[ads::AdFormat::Rewarded] = false;
  network().script().fill[ads::AdFormat::VideoRewarded] = false;
  AdCalls& ads = startedAds();
  int paid = 0, failed = 0;
  ads.ShowRewardedAd([&] { ++paid; }, [&] { ++failed; });
  waitSeconds(1);
  EXPECT_EQ(failed, 1);
  // Just the mobile format gets its fill back; the video placement stays empty. The payment
  // further down can therefore come from a retried mobile load alone.
  network().script().fill[ads::AdFormat::Rewarded] = true;
  // Retries fall about 5, 15 and 35 s after the first failure, so 60 s leaves room for several.
  waitSeconds(60);
  ads.ShowRewardedAd([&] { ++paid; }, [&] { ++failed; });
  waitSeconds(10.2);
  tap("AdClose");
  // One payment and still one failure: the second call adds a success, and the first is not
  // answered again.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 1);
}

// --- showInterstitial ------------------------------------------------------------------------

struct InterstitialRow {
  const char* name;
  // Both are written into the network script before start-up: whether interstitial loads fill, and
  // whether the video SDK initialises.
  bool mobileFills, videoStarts;
  // Whether an ad window is up two frames after the call, whichever SDK it came from.
  bool shows;
  // Compared as whole lines. Other lines in between are ignored, but a missing, repeated or
  // misplaced one fails the row.
  std::vector<const char*> lines;  // written by the call, in order
  std::vector<const char*> absent;
};

void PrintTo(const InterstitialRow& row, std::ostream* os) { *os << row.name; }

class InterstitialTable : public AdsTest, public ::testing::WithParamInterface<InterstitialRow> {};

// Runs one showInterstitial() call for each mix of mobile fill and video start-up, then compares
// the window and the log with the row.
TEST_P(InterstitialTable, ShowsAtMostOneAndReloadsWhenTheMobileOneWasMissing) {
  const InterstitialRow& row = GetParam();
  network().script().fill[ads::AdFormat::Interstitial] = row.mobileFills;
  network().script().videoInitOk = row.videoStarts;
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);  // the first interstitial load has answered
  // Moves the start of the log window, so that logSince() and count() see what the call itself
  // writes. Otherwise the "Loading the interstitial ad1." from start-up would break the
  // MobileLoaded row, which expects no such line.
  logStart_ = log::history().size();
  ads.showInterstitial();
  frames(2);
  EXPECT_EQ(overlayUp(), row.shows);
  std::vector<std::string> seen;
  // Collects the expected lines in the order the log has them. For a row with an empty list the
  // comparison holds by itself, so such a row rests on the window check and its absent lines.
  for (const auto& line : logSince())
    for (const char* want : row.lines)
      if (line == want) seen.push_back(line);
  EXPECT_EQ(seen, std::vector<std::string>(row.lines.begin(), row.lines.end()));
  for (const char* no : row.absent) EXPECT_EQ(count(no), 0) << no;
}

// With no mobile ad, the order is fixed: first the video SDK's show or the note that there is
// none, then the new mobile load, then "Admob not Loaded". That load is requested even when a
// video covered the gap.
INSTANTIATE_TEST_SUITE_P(
    AdCalls, InterstitialTable,
    ::testing::Values(InterstitialRow{"MobileLoaded", true, true, true, {}, {"Admob not Loaded", "Loading the interstitial ad1."}},
                      InterstitialRow{"NoneAndVideoStarted", false, true, true,
                                      {"VexaAds OnVexaAdsShowStart", "Loading the interstitial ad1.", "Admob not Loaded"},
                                      {"No Interstital was Loaded"}},
                      InterstitialRow{"NoneAndVideoNotStarted", false, false, false,
                                      {"No Interstital was Loaded", "Loading the interstitial ad1.", "Admob not Loaded"},
                                      {"VexaAds OnVexaAdsShowStart"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The close starts the next load, so the following call can find an ad waiting.
TEST_F(AdsTest, ClosingTheMobileInterstitialLoadsTheNextOne) {
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  ads.showInterstitial();
  frames(1);
  EXPECT_EQ(overlayObject("AdClose"), nullptr) << "the close button waits a few seconds";
  waitSeconds(ads::InterstitialAd::kCloseAfterSeconds + 0.1);
  // Set just before the tap, because ElementsAre accepts exactly the four lines listed, in that
  // order. A new log line anywhere on the closing path has to be added to the list.
  logStart_ = log::history().size();
  tap("AdClose");
  EXPECT_THAT(logSince(), ::testing::ElementsAre(HasSubstr("Ad network: closed int-unit"),
                                                 "Interstitial ad1 full screen content closed.",
                                                 "Loading the interstitial ad1.", HasSubstr("request interstitial int-unit")));
}

// --- the app-open slot ------------------------------------------------------------------------

TEST_F(AdsTest, AppOpenIsOffByDefaultForAChildAudience) {
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  // Called directly to show that the switch guards loading and showing themselves, not just
  // start-up. Both calls stay silent: not even the "not ready yet" line appears.
  ads.LoadAppOpenAd();
  ads.ShowAppOpenAd();
  frames(1);
  EXPECT_EQ(count("Loading the app open ad."), 0);
  EXPECT_EQ(count("Ad network: request app-open"), 0);
  EXPECT_EQ(count("App open ad"), 0);
  EXPECT_FALSE(ads.IsAppOpenAdAvailable());
  EXPECT_FALSE(overlayUp());
  EXPECT_EQ(count("Ad network: request rewarded"), 1) << "the other formats load as before";
}

TEST_F(AdsTest, AppOpenSlotMovesFromEmptyToHeldToShowingAndReloadsOnClose) {
  // Set before the start, because the slot's first load is part of start-up.
  AdCalls::appOpenAllowed = true;
  network().script().fill[ads::AdFormat::AppOpen] = false;
  AdCalls& ads = startedAds();
  EXPECT_THAT(logSince(), Contains("app open ad failed to load an ad with error : No fill"));
  EXPECT_FALSE(ads.IsAppOpenAdAvailable());
  // The baseline already includes the failed start-up load; the count at the end is measured
  // against it.
  int loads = count("Loading the app open ad.");
  waitSeconds(5);
  EXPECT_EQ(count("Loading the app open ad."), loads) << "a failed load is not retried";

  network().script().fill[ads::AdFormat::AppOpen] = true;
  ads.ShowAppOpenAd();  // empty: logs and loads, shows nothing
  EXPECT_THAT(logSince(), Contains("App open ad is not ready yet."));
  EXPECT_FALSE(overlayUp());
  waitSeconds(0.2);
  EXPECT_TRUE(ads.IsAppOpenAdAvailable());

  ads.ShowAppOpenAd();
  frames(1);
  EXPECT_THAT(logSince(), Contains("Showing app open ad."));
  // The slot is empty as soon as its ad is on the screen, so a second call could not show the same
  // ad again.
  EXPECT_FALSE(ads.IsAppOpenAdAvailable());
  ASSERT_NE(overlayObject("AdClose"), nullptr) << "an app-open ad can be closed at once";
  tap("AdClose");
  EXPECT_THAT(logSince(), Contains("App open ad full screen content closed."));
  // Two loads since the baseline: one from ShowAppOpenAd() on the empty slot, one from closing the
  // ad.
  EXPECT_EQ(count("Loading the app open ad."), loads + 2);
  waitSeconds(0.2);
  EXPECT_TRUE(ads.IsAppOpenAdAvailable());
}

// The app-open ad belongs to the scene the ad manager started in (the splash) and never
// covers another window.
TEST_F(AdsTest, AppOpenShowsOnlyOnTheFirstSceneAndOverNoOtherWindow) {
  AdCalls::appOpenAllowed = true;
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);  // an interstitial is loaded too
  ASSERT_TRUE(ads.IsAppOpenAdAvailable());
  ads.showInterstitial();
  frames(1);
  // The interstitial is still up. The held ad is refused but not used up, which the availability
  // check after the close confirms.
  ads.ShowAppOpenAd();
  EXPECT_EQ(count("App open ad not shown: another window is on the screen"), 1);
  waitSeconds(ads::InterstitialAd::kCloseAfterSeconds + 0.1);
  tap("AdClose");
  EXPECT_TRUE(ads.IsAppOpenAdAvailable()) << "the held ad waits for its moment";
  // Leaves the scene the manager started in. The manager lives on across the change, still holding
  // its ad, and the scene's name alone now keeps the ad back.
  openJson(R"({"objects":[{"name":"Menu"}]})", "0.MainMenu");
  frames(1);
  ads.ShowAppOpenAd();
  frames(1);
  EXPECT_FALSE(overlayUp());
  EXPECT_EQ(count("App open ad not shown: it belongs to the splash, and 0.MainMenu is open"), 1);
  EXPECT_EQ(count("Showing app open ad."), 0);
}

// --- banners and the medium rectangle ------------------------------------------------------

TEST_F(AdsTest, MediumRectangleShowsAndHidesOnlyOnceLoaded) {
  AdCalls& ads = startedAds();
  ads.showBigBanner();
  ads.hideBigBanner();  // nothing requested yet: both do nothing
  EXPECT_FALSE(ads.isBigBannerLoaded);
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  // An assertion and not an expectation, because the lines below dereference BigBannerView.
  ASSERT_TRUE(ads.isBigBannerLoaded);
  EXPECT_FALSE(ads.BigBannerView->visible()) << "loaded and kept hidden";
  ads.showBigBanner();
  EXPECT_TRUE(ads.BigBannerView->visible());
  EXPECT_EQ(ads.BigBannerView->position(), ads::AdPosition::BottomLeft);
  EXPECT_EQ(ads.BigBannerView->sizeDp(), (Vec2{300, 250}));
  ads.hideBigBanner();
  EXPECT_FALSE(ads.BigBannerView->visible());
}

TEST_F(AdsTest, MediumRectangleThatFailedStaysUnloaded) {
  network().script().fill[ads::AdFormat::MediumRectangle] = false;
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  // The view object exists although its load failed, so a non-null BigBannerView does not mean
  // there is something to show. Showing it leaves it hidden and sends no second request.
  ads.showBigBanner();
  EXPECT_FALSE(ads.isBigBannerLoaded);
  EXPECT_FALSE(ads.BigBannerView->visible());
  EXPECT_EQ(count("Big Banner Ad Req"), 1);
}

TEST_F(AdsTest, BannersShowOnLoadAtTheirSizeAndRemoveBannerCatchesAFailure) {
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  // Unlike the medium rectangle, a banner becomes visible by its own load, with no show call.
  ASSERT_TRUE(ads.bannerView1);
  EXPECT_FALSE(ads.bannerView2) << "TwoBanners is off";
  EXPECT_TRUE(ads.bannerView1->visible());
  EXPECT_EQ(ads.bannerView1->sizeDp(), (Vec2{320, 50}));
  // Destroys the view but keeps the pointer, so a set bannerView1 is no proof of a live banner.
  // The second call reaches the destroyed view, and the SDK's refusal ends up in the log and not
  // with the caller.
  ads.RemoveBanner();
  EXPECT_FALSE(ads.bannerView1->visible());
  EXPECT_TRUE(ads.bannerView1) << "the field is not cleared";
  EXPECT_NO_THROW(ads.RemoveBanner());  // the view is already destroyed: the SDK refuses
  EXPECT_THAT(logSince(), Contains(HasSubstr("was already destroyed")));
}

TEST_F(AdsTest, SmartBannersTakeTheScreenWidthAndSecondBannerComesWithTwoBanners) {
  // The fragment starts with a comma because it is appended to the fields the fixture already
  // writes for the component.
  AdCalls& ads = startedAds(R"(, "_bannerType": 1, "TwoBanners": true, "_bannerPosition2": 0)");
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  ASSERT_TRUE(ads.bannerView2);
  EXPECT_THAT(logSince(), Contains("Banner Ad 2 Req"));
  EXPECT_NEAR(ads.bannerView1->sizeDp().x, 640, 0.5);  // 1280x720: 640 dp wide
  EXPECT_EQ(ads.bannerView2->position(), ads::AdPosition::Top);
}

// --- start-up ------------------------------------------------------------------------------

TEST_F(AdsTest, TestAdsUseThePublishedUnitsAndTheVideoTestMode) {
  AdCalls& ads = startedAds(R"(, "TestAds": true)");
  // The start-up overwrites the unit fields with the test units, so they no longer hold what the
  // scene gave them.
  EXPECT_EQ(ads.Admob_Rewarded_Android, AdCalls::kTestRewarded);
  EXPECT_EQ(ads.Admob_Banner_Android2, AdCalls::kTestBanner);
  EXPECT_TRUE(network().sdk().videoTestMode);
  EXPECT_THAT(logSince(), Contains(HasSubstr("request rewarded ca-app-pub-3940256099942544/5224354917 [child-directed, "
                                             "under age of consent, rating G]")));
}

TEST_F(AdsTest, TheVideoSdkHearsItServesAChildAndTheConsentBeforeItsFirstRequest) {
  startedAds();
  const auto lines = logSince();
  // Gives the index of the first line containing the text. When none does, it records a failure
  // and returns the list's size, so the comparisons after it still run.
  auto first = [&](const std::string& text) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    EXPECT_NE(it, lines.end()) << "no line with " << text;
    return it - lines.begin();
  };
  // The three comparisons chain into one order: audience, consent, start-up, first placement
  // request.
  EXPECT_LT(first("video ads audience set: child-directed, under age of consent"),
            first("Ad network: video ads metadata gdpr consent=true"));
  EXPECT_LT(first("Ad network: video ads metadata gdpr consent=true"), first("Ad network: start-up of the video ads SDK"));
  EXPECT_LT(first("Ad network: start-up of the video ads SDK"), first("Ad network: request video placement"));
  int videoLines = 0;
  for (const auto& l : lines)
    if (l.find("video") != std::string::npos && l.starts_with("Ad network:") && l.ends_with("]")) {
      // Counts the lines that end in a bracketed tag. The metadata line has none and is passed
      // over, and the minimum after the loop keeps the check from succeeding on an empty
      // selection.
      ++videoLines;
      EXPECT_TRUE(l.ends_with("[child-directed, under age of consent, gdpr consent true]")) << l;
    }
  EXPECT_GE(videoLines, 4);  // start-up, started, two placement requests
}

TEST_F(AdsTest, AWithdrawalDropsEveryAdAtOnceAndAgreeingAgainLoadsThemAgain) {
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  // Without these ads loaded first, finding them gone after the withdrawal would prove nothing.
  ASSERT_TRUE(ads.interstitial1 && ads.isRewardedAdLoaded && ads.isBigBannerLoaded);
  ASSERT_NE(overlayObject("AdBanner"), nullptr);
  ads.OpenPrivacyOptions();
  tap("ConsentDecline");
  // Checked straight after the tap, with no waiting, so the ads have to go as part of the decision
  // and not on a later update.
  EXPECT_FALSE(ads.interstitial1 || ads.rewardedAd || ads.appOpenAd || ads.BigBannerView || ads.bannerView1);
  EXPECT_FALSE(ads.isRewardedAdLoaded || ads.isBigBannerLoaded);
  EXPECT_EQ(overlayObject("AdBanner"), nullptr);
  // Every moment now finds nothing loaded and asks the network for nothing; the rewarded
  // caller hears Fail at once.
  const int requests = count("Ad network: request");
  int fails = 0;
  ads.showInterstitial();
  ads.showBigBanner();
  ads.ShowAppOpenAd();
  // No mobile ad is held, so the call turns to the video placement. That is refused as well, which
  // is why the log names a refused show for it.
  ads.ShowRewardedAd([] {}, [&] { ++fails; });
  waitSeconds(1);
  EXPECT_EQ(count("Ad network: request"), requests);
  EXPECT_EQ(fails, 1);
  EXPECT_FALSE(overlayUp());
  EXPECT_THAT(logSince(), Contains("Ads: no consent, refused request interstitial"));
  EXPECT_THAT(logSince(), Contains("Ads: no consent, refused show video placement Rewarded_Android"));
  // A grown-up agrees again: everything loads as after the start-up.
  ads.OpenPrivacyOptions();
  tap("ConsentAgree");
  // Agreeing leads through the grown-ups' gate, while declining above took effect without it.
  passGrownUpsGate();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  EXPECT_TRUE(ads.interstitial1 && ads.isRewardedAdLoaded && ads.isBigBannerLoaded);
  EXPECT_NE(overlayObject("AdBanner"), nullptr);
}

// The grown-ups' corner and the sleeping garage: no banner, no rectangle, and closing the
// game from there asks the network for nothing.
TEST_F(AdsTest, AnAdFreeScreenKeepsEveryAdAwayAndClosingItAsksForNothing) {
  AdCalls& ads = startedAds();
  waitSeconds(AdCalls::kRemainingAdsDelay + 0.5);
  // The banner object outlives the scene change below: it is switched off, not destroyed, so the
  // same pointer can be checked again.
  GameObject* banner = overlayObject("AdBanner");
  ASSERT_TRUE(banner && banner->activeInHierarchy());
  openJson(R"({"objects":[{"name":"Night","components":[{"type":"AdFreeScreen"}]}]})", "GoodNight");
  frames(1);
  EXPECT_FALSE(banner->activeInHierarchy());
  ads.showBigBanner();
  ads.ShowBanner();  // a banner asked for meanwhile loads, but stays away
  waitSeconds(1);
  for (const char* name : {"AdBanner", "AdMediumRectangle"})
    if (GameObject* o = overlayObject(name)) {
      EXPECT_FALSE(o->activeInHierarchy()) << name;
    }
  const int requests = count("Ad network: request");
  // The game is closed from here: its scenes end with the engine.
  EngineOptions options = engine_->options();
  // Ending the scenes also ends the ad-free screen, and that must not set off new ad requests
  // during shutdown. From here on, ads and banner point at destroyed objects; the log does not
  // belong to the engine and can still be counted.
  engine_.reset();
  EXPECT_EQ(count("Ad network: request"), requests);
  // Puts an engine back, so that engine_ is not left null when the test ends. The options were
  // copied before the old engine went.
  engine_ = std::make_unique<Engine>(options);
}

TEST_F(AdsTest, ASecondAdManagerDestroysItselfAndStartsNothing) {
  AdCalls& first = startedAds();
  int inits = count("Google Mobile Ads Initializing.");
  // Builds a later scene with an ad manager of its own and makes it the active one, as a scene
  // change in the game would.
  auto scene = engine_->scenes().loader().loadJson(
      nlohmann::json::parse(R"({"objects":[{"name":"AdManager2","components":[{"type":"AdCalls"}]}]})"), "scene Later",
      "Later", 1);
  engine_->scenes().replaceActive(std::move(scene));
  frames(2);
  EXPECT_EQ(AdCalls::instance, &first);
  // The newcomer is gone and the first manager survived the replacement of its scene, so one
  // remains in the world.
  EXPECT_EQ(engine_->world().findComponents<AdCalls>(true).size(), 1u);
  EXPECT_EQ(count("Google Mobile Ads Initializing."), inits);
}

}  // namespace
}  // namespace sg::test
