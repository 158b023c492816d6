/*
 * Runs the video ads calls against the current simulated network, whose SDK record holds the
 * shared state: the start-up flag, the loaded placements and the audience tags. Start-up and
 * loading log a line, wait out the latency, then test that state and tell the listener. A show
 * needs both to have succeeded; it takes the placement off the loaded list and hands a full-screen
 * ad to the overlay. Reports go through a held listener, so one destroyed in the meantime is
 * skipped.
 */
#include "platform/video_ads/video_ads.h"

#include <algorithm>
#include <functional>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "platform/ad_network/simulated_ad_network.h"

namespace sg::ads {

namespace {

SimulatedAdNetwork& net() { return SimulatedAdNetwork::current(); }

// A listener as handed over: the pointer and its life token, taken while it was alive.
template <class L>
struct Held {
  // May dangle once the listener is destroyed, so it is followed only after the life token has
  // been checked.
  L* listener = nullptr;
  std::weak_ptr<char> life;
};

template <class L>
Held<L> hold(L* listener) {
  // The token must be taken now: asking the listener for it in a later callback would touch an
  // object that may be gone. A null listener gives an empty holder, and its reports are dropped.
  return listener ? Held<L>{listener, listener->listenerLife()} : Held<L>{};
}

// A notification for a listener that has gone since is dropped.
template <class L>
void tell(const Held<L>& held, const char* what, const std::function<void(L&)>& fn) {
  // Callers spell out L because it cannot be deduced from a lambda passed as a std::function. The
  // call to fn is immediate, so those lambdas may capture locals by reference.
  if (!held.listener || held.life.expired()) return;
  World::guard(nullptr, what, [&] { fn(*held.listener); });
}

// Matches anywhere in the name and minds case: "Rewarded_Android" is rewarded, "rewarded_android"
// is not. Loading and showing both use it, so a placement is filled and played as the same kind.
bool isRewarded(const std::string& placement) { return placement.find("Rewarded") != std::string::npos; }


}  // namespace

MetaData& MetaData::set(const std::string& key, bool value) {
  // Appends without replacing. A key set twice is kept twice, and setMetaData then lets the later
  // value win.
  values_.emplace_back(key, value);
  return *this;
}

void VideoAds::setAudience(VideoAudience audience) {
  VideoTags& tags = net().sdk().videoTags;
  tags.childDirected = audience.childDirected;
  tags.underAgeOfConsent = audience.underAgeOfConsent;
  log::info(std::string("Ad network: video ads audience set: ") +
            (audience.childDirected ? "child-directed" : "NOT child-directed") +
            (audience.underAgeOfConsent ? ", under age of consent" : ", age of consent unset"));
}

void VideoAds::initialize(const std::string& gameId, bool testMode, VideoAdsInitializationListener* l) {
  auto listener = hold(l);
  net().logVideoLine(std::string("start-up of the video ads SDK") + (testMode ? " in test mode," : ","), "game " + gameId);
  // Recorded before the outcome is known, so a failed start leaves the new identifier and mode in
  // place.
  net().sdk().videoGameId = gameId;
  net().sdk().videoTestMode = testMode;
  net().afterLatency([listener, gameId] {
    // Read after the latency. An empty identifier fails the start even when the script allows it.
    bool ok = net().script().videoInitOk && !gameId.empty();
    if (!ok) {
      net().logVideoLine("video ads SDK failed to start", "game " + gameId);
      tell<VideoAdsInitializationListener>(listener, "video ads initialisation", [&](auto& l) {
        l.OnInitializationFailed(VideoInitializationError::InternalError,
                                 gameId.empty() ? "no game identifier" : "the video ads service refused to start");
      });
      return;
    }
    // Set before the listener is told, so it may load a placement from inside
    // OnInitializationComplete.
    net().sdk().videoInitialized = true;
    net().logVideoLine("video ads SDK started", "game " + gameId);
    tell<VideoAdsInitializationListener>(listener, "video ads initialisation",
                                         [](auto& l) { l.OnInitializationComplete(); });
  });
}

bool VideoAds::isInitialized() {
  auto* n = SimulatedAdNetwork::tryCurrent();
  return n && n->sdk().videoInitialized;
}

void VideoAds::load(const std::string& placement, VideoAdsLoadListener* l) {
  auto listener = hold(l);
  net().logVideoLine("request video placement", placement);
  net().afterLatency([placement, listener] {
    AdFormat format = isRewarded(placement) ? AdFormat::VideoRewarded : AdFormat::VideoInterstitial;
    VideoLoadError error = VideoLoadError::Unknown;
    std::string why;
    // The first cause that applies wins: not initialised, then offline, then no fill. The text
    // also marks failure, since an empty one means success below, so each failing branch has to
    // set it along with the error.
    if (!isInitialized()) error = VideoLoadError::Initialize, why = "the video ads SDK is not initialised";
    else if (!net().online()) error = VideoLoadError::Internal, why = "the device is offline";
    else if (!net().fills(format)) error = VideoLoadError::NoFill, why = "no fill";
    if (!why.empty()) {
      net().logVideoLine("no video (" + why + ") for", placement);
      tell<VideoAdsLoadListener>(listener, "video ads load",
                                 [&](auto& l) { l.OnVexaAdsFailedToLoad(placement, error, why); });
      return;
    }
    auto& loaded = net().sdk().videoLoaded;
    // A placement is listed once however often it is loaded, so two loads still allow one show.
    // The listener hears of both.
    if (std::find(loaded.begin(), loaded.end(), placement) == loaded.end()) loaded.push_back(placement);
    net().logVideoLine("loaded video placement", placement);
    tell<VideoAdsLoadListener>(listener, "video ads load", [&](auto& l) { l.OnVexaAdsAdLoaded(placement); });
  });
}

void VideoAds::show(const std::string& placement, VideoAdsShowListener* l) {
  auto listener = hold(l);
  auto fail = [&](VideoShowError error, const std::string& why) {
    net().logVideoLine("video show failed (" + why + ") for", placement);
    // Reported on the next frame, as the vendor SDK does, never inside the call.
    net().after(0, [listener, placement, error, why] {
      tell<VideoAdsShowListener>(listener, "video ads show", [&](auto& l) { l.OnVexaAdsShowFailure(placement, error, why); });
    });
  };
  if (!isInitialized()) return fail(VideoShowError::NotInitialized, "the video ads SDK is not initialised");
  auto& loaded = net().sdk().videoLoaded;
  auto it = std::find(loaded.begin(), loaded.end(), placement);
  if (it == loaded.end()) return fail(VideoShowError::NotReady, "placement not ready");
  // Tested before the placement is taken off the list, so a show refused for this reason leaves it
  // loaded for another try.
  if (net().overlay().fullScreenUp()) return fail(VideoShowError::AlreadyShowing, "another ad is showing");
  // From here the placement is spent and needs a new load before it can be shown again.
  loaded.erase(it);

  bool rewarded = isRewarded(placement);
  // A rewarded video lasts 10 seconds and may be closed from the start; an interstitial lasts 6
  // and can be skipped after 4.
  double length = rewarded ? kRewardedSeconds : kInterstitialSeconds;
  FullScreenAd ad{.kind = rewarded ? "Rewarded video" : "Video",
                  .art = rewarded ? "ads/test_rewarded" : "ads/test_video",
                  .closeAfter = rewarded ? 0 : kInterstitialSkipAfter,
                  .countdown = length};
  ad.onClosed = [listener, placement, length](double shown) {
    // The small tolerance absorbs rounding in the measured time: 9.9999999999 of 10 seconds counts
    // as completed. An interstitial closed at 4.5 of its 6 seconds is skipped.
    auto state = shown + 1e-9 >= length ? VideoShowCompletionState::Completed : VideoShowCompletionState::Skipped;
    net().logVideoLine(std::string("video closed (") + (state == VideoShowCompletionState::Completed ? "completed" : "skipped") +
                      ") for",
                  placement);
    tell<VideoAdsShowListener>(listener, "video ads show", [&](auto& l) { l.OnVexaAdsShowComplete(placement, state); });
  };
  ad.onClicked = [listener, placement] {
    net().logVideoLine("video clicked", placement);
    tell<VideoAdsShowListener>(listener, "video ads show", [&](auto& l) { l.OnVexaAdsShowClick(placement); });
  };
  net().logVideoLine("show video placement", placement);
  net().overlay().present(std::move(ad));
  // Told inside the call, unlike a failure, so a listener must be ready for it before show()
  // returns.
  tell<VideoAdsShowListener>(listener, "video ads show", [&](auto& l) { l.OnVexaAdsShowStart(placement); });
}

void VideoAds::setMetaData(const MetaData& metaData) {
  std::string record = metaData.category();
  for (const auto& [key, value] : metaData.values()) record += " " + key + "=" + (value ? "true" : "false");
  // Each call adds a record, even a repeated one, so the list keeps the order in which they were
  // handed over.
  net().sdk().videoMetaData.push_back(record);
  // Only the "consent" key of the "gdpr" category changes a tag; other metadata is just recorded
  // and logged.
  if (metaData.category() == "gdpr")
    for (const auto& [key, value] : metaData.values())
      if (key == "consent") net().sdk().videoTags.gdprConsent = value;
  net().logVideoLine("video ads metadata " + record, "");
}

std::vector<std::string> VideoAds::metaData() {
  // With no network there are no records, so the list is empty.
  auto* n = SimulatedAdNetwork::tryCurrent();
  return n ? n->sdk().videoMetaData : std::vector<std::string>{};
}

}  // namespace sg::ads
