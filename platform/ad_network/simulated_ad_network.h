// simulated_ad_network.h — the pretend ad servers behind both ad SDKs. It answers every load
// after a latency with an ad or an error, refuses everything while the device is offline, and
// logs each request, load, show and close with the child-directed tags. Scenarios (and unit
// tests) decide how it answers: start-up outcomes, fill per format, consent, latency.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "platform/ad_network/ad_overlay.h"

namespace sg {
class Engine;
}

namespace sg::ads {

// What the network can be asked to serve.
enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen, VideoInterstitial, VideoRewarded };
const char* formatName(AdFormat format);  // "banner", "mrec", ... as the scenario command names them
std::optional<AdFormat> formatFromName(const std::string& name);

// How the mobile ads SDK's initialisation ends.
enum class InitOutcome { Ok, Fail, Never };
// What the consent module finds on its refresh. FromRecords: whatever the module stored in an
// earlier run (a form when nothing is stored) — the default outside scenarios.
enum class ConsentScript { FromRecords, Required, NotRequired, Obtained };

struct NetworkScript {
  InitOutcome init = InitOutcome::Ok;
  int initFailuresLeft = 0;  // with Fail: this many attempts fail, then it succeeds (0: always fails)
  bool videoInitOk = true;
  std::map<AdFormat, bool> fill;  // missing: fills
  ConsentScript consent = ConsentScript::FromRecords;
  double latencySeconds = 0.5;
};

// The request tags the game sets on the mobile ads SDK; the network writes them on every line.
struct ChildTags {
  bool childDirected = false;
  bool underAgeOfConsent = false;
  std::string maxRating;
  std::string text() const;
};

// What the video ads SDK has been told about its audience and the consent.
struct VideoTags {
  bool childDirected = false;
  bool underAgeOfConsent = false;
  std::optional<bool> gdprConsent;  // the latest "gdpr" "consent" metadata
  std::string text() const;
};

// What each SDK has been told so far in this run.
struct SdkState {
  bool mobileInitialized = false;
  std::vector<std::string> testDeviceIds;
  bool videoInitialized = false;
  bool videoTestMode = false;
  std::string videoGameId;
  std::vector<std::string> videoLoaded;  // placements loaded and not yet shown
  std::vector<std::string> videoMetaData;  // "gdpr consent=true", as handed over
  VideoTags videoTags;
  int consentStatus = 0;                  // the consent module's answer this run (0: not asked yet)
  bool consentFormShowing = false;        // a consent form waits for its answer
};

class SimulatedAdNetwork final : public EngineSystem {
 public:
  explicit SimulatedAdNetwork(Engine& engine);
  ~SimulatedAdNetwork() override;

  // The network of the running engine; throws when the engine runs without systems.
  static SimulatedAdNetwork& current();
  static SimulatedAdNetwork* tryCurrent();

  NetworkScript& script() { return script_; }
  ChildTags& tags() { return tags_; }
  AdOverlay& overlay() { return overlay_; }
  SdkState& sdk() { return sdk_; }

  bool online() const;
  bool fills(AdFormat format) const;
  // The next mobile ads start-up attempt: true for success, false for failure, nothing for
  // an attempt that never answers. Counts down `fail N`.
  std::optional<bool> nextInitAttempt();

  // Runs `answer` on the main thread after the scripted latency (real time).
  void afterLatency(std::function<void()> answer);
  void after(double seconds, std::function<void()> answer);
  // Information line of the mobile ads SDK (and its consent module), with the tags that SDK
  // was given: "Ad network: <what> <unit> [child-directed ...]".
  void logLine(const std::string& what, const std::string& unitOrPlacement) const;
  // The same for the video ads SDK, with the tags and consent it was given.
  void logVideoLine(const std::string& what, const std::string& placement) const;

  // Answers that are due, each guarded; before the components' updates.
  void beforeUpdate() override;

 private:
  struct Pending {
    double due;
    long order;
    std::function<void()> answer;
  };
  NetworkScript script_;
  ChildTags tags_;
  AdOverlay overlay_;
  SdkState sdk_;
  std::vector<Pending> pending_;
  long nextOrder_ = 0;
};

}  // namespace sg::ads
