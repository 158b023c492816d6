/*
 * Carries out the mobile ads calls against the current simulated ad network. A load logs its
 * request, waits out the latency and only then judges the answer from the network's state, so
 * start-up must have succeeded by that time. The full-screen formats share one load template and
 * one present routine, which hands the overlay callbacks that do not depend on the ad object. A
 * banner instead owns an object in the world that later loads reuse, and a pending load holds the
 * banner only weakly.
 */
#include "platform/mobile_ads/mobile_ads.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "platform/ad_network/simulated_ad_network.h"

namespace sg::ads {

namespace {

SimulatedAdNetwork& net() { return SimulatedAdNetwork::current(); }

// Built on first use and kept for the life of the process. requestConfiguration() hands out a
// reference to this same object, so a caller holding it sees later changes.
RequestConfiguration& configuration() {
  static RequestConfiguration c;
  return c;
}

constexpr int kErrorNoFill = 3;
constexpr int kErrorNetwork = 2;
// Shared by several refusals: a load or inspector before start-up, and a show that cannot open.
// The code alone does not tell them apart; the message does.
constexpr int kErrorNotReady = 4;

// The network's answer to a load: nothing (an ad) or the error it reports.
std::optional<AdError> answer(AdFormat format) {
  // The order decides which error is reported when several apply: offline comes before not
  // initialised, and no fill is asked last. An offline device with the SDK not started gets code
  // 2, not 4.
  if (!net().online()) return AdError{kErrorNetwork, "Network error: the device is offline"};
  if (!net().sdk().mobileInitialized)
    return AdError{kErrorNotReady, "The mobile ads SDK has not been initialised"};
  if (!net().fills(format)) return AdError{kErrorNoFill, "No fill"};
  return std::nullopt;
}

// Loads one full-screen format: the request line, the latency, the answer and its line.
template <class Ad, class Callback>
void loadFullScreen(AdFormat format, const std::string& unit, Callback done, std::function<std::shared_ptr<Ad>()> make) {
  net().logLine(std::string("request ") + formatName(format), unit);
  // The closure owns copies of everything, because the caller's frame is gone when it runs. The
  // answer is taken inside it, so a device that goes offline during the latency fails the load.
  // The ad object is made only on success and only when there is a callback to receive it.
  net().afterLatency([format, unit, done = std::move(done), make = std::move(make)] {
    std::optional<AdError> error = answer(format);
    if (error) {
      net().logLine(std::string("no ") + formatName(format) + " (" + error->message + ") for", unit);
      if (done) done(nullptr, error);
      return;
    }
    net().logLine(std::string("loaded ") + formatName(format), unit);
    if (done) done(make(), std::nullopt);
  });
}

}  // namespace

const char* appStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

void MobileAds::setiOSAppPauseOnBackground(bool pause) {
  log::debug(std::string("Mobile ads: pause on background ") + (pause ? "on" : "off") + " (no effect on this platform)");
}

void MobileAds::raiseAdEventsOnMainThread(bool onMain) {
  // This SDK has no threads of its own: every event already arrives on the main thread.
  log::debug(std::string("Mobile ads: events on the main thread ") + (onMain ? "on" : "off"));
}

void MobileAds::setRequestConfiguration(RequestConfiguration c) {
  ChildTags& tags = net().tags();
  tags.childDirected = c.tagForChildDirectedTreatment;
  tags.underAgeOfConsent = c.tagForUnderAgeOfConsent;
  tags.maxRating = c.maxAdContentRating;
  net().sdk().testDeviceIds = c.testDeviceIds;
  // The move comes last: the lines above still read strings and lists from c, which may be empty
  // once it has been moved from.
  configuration() = std::move(c);
}

const RequestConfiguration& MobileAds::requestConfiguration() { return configuration(); }

void MobileAds::initialize(std::function<void(std::optional<InitializationStatus>)> completed) {
  net().logLine("start-up of the mobile ads SDK,", std::to_string(net().sdk().testDeviceIds.size()) + " test devices");
  // The outcome is fixed here, before the latency, unlike a load's answer. A failed attempt does
  // not clear the initialised flag, so an earlier success stands.
  std::optional<bool> outcome = net().nextInitAttempt();
  if (!outcome) return;  // scripted to never answer
  net().afterLatency([ok = *outcome, completed = std::move(completed)] {
    if (ok) {
      // Set before the callback, so a completion handler that starts loading at once finds the SDK
      // initialised.
      net().sdk().mobileInitialized = true;
      net().logLine("mobile ads SDK started", "");
      if (completed) completed(InitializationStatus{{"simulated"}});
    } else {
      net().logLine("mobile ads SDK failed to start", "");
      if (completed) completed(std::nullopt);
    }
  });
}

bool MobileAds::initialized() {
  // tryCurrent lets this be asked when there is no network: the answer is then false.
  auto* n = SimulatedAdNetwork::tryCurrent();
  return n && n->sdk().mobileInitialized;
}

void MobileAds::openAdInspector(std::function<void(std::optional<AdError>)> closed) {
  if (!initialized()) {
    if (closed) closed(AdError{kErrorNotReady, "The mobile ads SDK has not been initialised"});
    return;
  }
  std::string body = "Test devices:";
  for (const auto& id : net().sdk().testDeviceIds) body += " \"" + id + "\"";
  body += "\nRequests: " + net().tags().text();
  body += std::string("\nNetwork: ") + (net().online() ? "online" : "offline");
  // Exactly one of two paths reports: the closing handler when the panel opened, or the line below
  // when it was refused. The handler holds its own copy of closed, so the original is still usable
  // here.
  if (!net().overlay().presentInfo("Ad Inspector", body, [closed] {
        if (closed) closed(std::nullopt);
      }))
    if (closed) closed(AdError{kErrorNotReady, "Another full-screen ad is showing"});
}

// --- banners -------------------------------------------------------------------------------

std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, AdSize size, AdPosition position) {
  // The constructor is private, so make_shared cannot reach it. Shared ownership from the start is
  // required, because loadAd relies on weak_from_this().
  return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {}

Vec2 BannerView::sizeDp() const {
  if (size_.kind != AdSize::Kind::Smart) return {static_cast<float>(size_.width), static_cast<float>(size_.height)};
  // The smart banner's height follows the screen's height, as phones have it.
  float h = net().overlay().screenHeightDp();
  // Both limits are inclusive: a screen 400 dp high gets a 32 dp banner, 401 to 720 gets 50, and
  // anything taller gets 90.
  return {net().overlay().screenWidthDp(), h <= 400 ? 32.0f : h <= 720 ? 50.0f : 90.0f};
}

bool BannerView::visible() const {
  // False before the first successful load and after destroy(), when there is no object to ask.
  GameObject* v = view_.get();
  return v && v->activeSelf();
}

void BannerView::loadAd(const AdRequest&) {
  if (destroyed_) throw std::logic_error("banner view " + unit_ + " was destroyed");
  AdFormat format = size_.kind == AdSize::Kind::MediumRectangle ? AdFormat::MediumRectangle : AdFormat::Banner;
  net().logLine(std::string("request ") + formatName(format), unit_);
  // A pending load does not keep the view alive. If the game drops its last handle or destroys the
  // view during the latency, the answer is discarded and neither callback runs.
  std::weak_ptr<BannerView> weak = weak_from_this();
  net().afterLatency([weak, format] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    if (std::optional<AdError> error = answer(format)) {
      net().logLine(std::string("no ") + formatName(format) + " (" + error->message + ") for", self->unit_);
      if (self->onBannerAdLoadFailed) self->onBannerAdLoadFailed(*error);
      return;
    }
    net().logLine(std::string("loaded ") + formatName(format), self->unit_);
    // A repeated load keeps the object from the first one, so a view never has two banners on
    // screen.
    if (!self->view_) {
      const char* art = format == AdFormat::MediumRectangle ? "ads/test_mrec" : "ads/test_banner";
      // The cast passes the position's number through unchanged, so the values of AdPosition and
      // Anchor have to stay in step.
      self->view_.reset(&net().overlay().makeBanner(format == AdFormat::MediumRectangle ? "AdMediumRectangle" : "AdBanner",
                                                   art, self->sizeDp(), static_cast<Anchor>(self->position_)));
    }
    self->loaded_ = true;
    // A hide() made while the load was pending is honoured here: the banner arrives inactive and
    // waits for show(). The state is complete before the callback below, which may therefore show,
    // hide or destroy the view.
    if (GameObject* v = self->view_.get()) v->setActive(!self->hidden_);
    if (self->onBannerAdLoaded) self->onBannerAdLoaded();
  });
}

void BannerView::show() {
  if (destroyed_) return;
  // Before the load has finished this only clears the wish to stay hidden, and the load then
  // displays the banner itself.
  hidden_ = false;
  if (GameObject* v = view_.get(); v && loaded_) {
    v->setActive(true);
    net().logLine("show banner", unit_);
  }
}

void BannerView::hide() {
  if (destroyed_) return;
  hidden_ = true;
  if (GameObject* v = view_.get()) v->setActive(false);
}

void BannerView::destroy() {
  if (destroyed_) throw std::logic_error("banner view " + unit_ + " was already destroyed");
  // Marked first, so that a load still in flight gives up when its answer comes. Later show() and
  // hide() calls are ignored, while another loadAd() or destroy() throws.
  destroyed_ = true;
  if (GameObject* v = view_.get()) Engine::get().world().destroy(*v);
  view_.reset();
  net().logLine("destroyed banner", unit_);
}

// --- full-screen formats -------------------------------------------------------------------

bool FullScreenAdBase::canShowAd() const { return !shown_ && !destroyed_ && !net().overlay().fullScreenUp(); }

// Only marks the ad as unusable. The overlay is not touched, so content already on screen is not
// closed by this.
void FullScreenAdBase::destroy() { destroyed_ = true; }

void FullScreenAdBase::present(const char* kind, const char* art, double closeAfter, double countdown,
                               std::function<void()> countdownDone) {
  auto fail = [this](std::string why) {
    if (onAdFullScreenContentFailed) onAdFullScreenContentFailed(AdError{kErrorNotReady, std::move(why)});
  };
  // These two refusals come before the request to the overlay and log no show line. A second
  // show() of the same ad ends here with code 4.
  if (destroyed_) return fail("The ad was destroyed");
  if (shown_) return fail("The ad has already been shown");
  net().logLine(std::string("show ") + kind, unit_);
  FullScreenAd ad{.kind = kind, .art = art, .closeAfter = closeAfter, .countdown = countdown,
                  .onCountdownDone = std::move(countdownDone)};
  // The close handler may drop the game's last handle on this ad; keep the callbacks alive.
  auto closed = onAdFullScreenContentClosed;
  // The close handler was copied above, so one assigned after show() is not heard. The tap and
  // close closures use copies alone and never touch the ad object.
  std::string unit = unit_;
  ad.onCardTapped = [unit] { net().logLine("clicked", unit); };
  ad.onClosed = [closed, unit](double) {
    net().logLine("closed", unit);
    if (closed) closed();
  };
  // canShowAd() asks the same question without cost; calling show() while another ad is up spends
  // this one.
  if (!net().overlay().present(std::move(ad))) {
    shown_ = true;  // a show that failed to open uses the ad up, as the vendor SDK does
    return fail("Another full-screen ad is showing");
  }
  // Set before the opened callback, so a handler that asks canShowAd() gets false.
  shown_ = true;
  if (onAdFullScreenContentOpened) onAdFullScreenContentOpened();
}

void InterstitialAd::load(const std::string& unit, const AdRequest&, LoadCallback done) {
  // The maker is written inside the class because the constructor is not public and the shared
  // template could not call it.
  loadFullScreen<InterstitialAd>(AdFormat::Interstitial, unit, std::move(done),
                                 [unit] { return std::shared_ptr<InterstitialAd>(new InterstitialAd(unit)); });
}

void InterstitialAd::show() { present("Interstitial", "ads/test_interstitial", kCloseAfterSeconds, -1, {}); }

void RewardedAd::load(const std::string& unit, const AdRequest&, LoadCallback done) {
  loadFullScreen<RewardedAd>(AdFormat::Rewarded, unit, std::move(done),
                             [unit] { return std::shared_ptr<RewardedAd>(new RewardedAd(unit)); });
}

void RewardedAd::show(std::function<void(const Reward&)> userEarnedReward) {
  std::string unit = unit_;
  // The reward hangs on the end of the 10 second countdown, not on closing. Its closure holds the
  // unit and the handler rather than the ad, so it still works if the game has let go of the ad.
  present("Rewarded video", "ads/test_rewarded", 0, kRewardAfterSeconds, [unit, userEarnedReward] {
    net().logLine("reward earned", unit);
    if (userEarnedReward) userEarnedReward(Reward{"coins", 1});
  });
}

void AppOpenAd::load(const std::string& unit, ScreenOrientation, const AdRequest&, LoadCallback done) {
  loadFullScreen<AppOpenAd>(AdFormat::AppOpen, unit, std::move(done),
                            [unit] { return std::shared_ptr<AppOpenAd>(new AppOpenAd(unit)); });
}

void AppOpenAd::show() { present("Welcome back", "ads/test_app_open", 0, -1, {}); }

// --- app state -----------------------------------------------------------------------------

namespace {
std::map<int, AppStateEventNotifier::Handler>& appStateHandlers() {
  static std::map<int, AppStateEventNotifier::Handler> handlers;
  return handlers;
}
}  // namespace

int AppStateEventNotifier::add(Handler handler) {
  static int next = 0;
  // Ids start at 1 and are not reused, so removing an old id cannot hit a newer handler. The map
  // is ordered by id, which makes handlers run in the order they were added.
  appStateHandlers().emplace(++next, std::move(handler));
  return next;
}

void AppStateEventNotifier::remove(int id) { appStateHandlers().erase(id); }

void AppStateEventNotifier::notify(AppState state) {
  // Walking a copy lets a handler add or remove handlers safely. One removed during the walk is
  // still called this time; one added waits for the next change.
  auto copy = appStateHandlers();
  for (auto& entry : copy) World::guard(nullptr, "app state handler", [&] { entry.second(state); });
}

}  // namespace sg::ads
