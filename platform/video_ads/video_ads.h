// video_ads.h — our video ads SDK, shaped like the vendor SDK a phone build links: start-up
// with a game identifier and test mode, placements loaded and shown with listener
// notifications, and consent metadata. Placements are served by the simulated ad network
// ("Interstitial_Android" plays as an interstitial video, "Rewarded_Android" as a rewarded
// one). A listener that is destroyed stops hearing at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sg::ads {

enum class VideoInitializationError { Unknown = 0, InternalError = 1, InvalidArgument = 2 };
enum class VideoLoadError { Unknown = 0, Initialize = 1, NoFill = 2, Internal = 3 };
enum class VideoShowError { Unknown = 0, NotInitialized = 1, NotReady = 2, AlreadyShowing = 3, NoConnection = 4 };
enum class VideoShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

// Every listener carries a life token; the SDK takes it when the listener is handed over and
// drops a notification whose listener has gone since.
class VideoAdsListenerBase {
 public:
  VideoAdsListenerBase() = default;
  VideoAdsListenerBase(const VideoAdsListenerBase&) = delete;
  VideoAdsListenerBase& operator=(const VideoAdsListenerBase&) = delete;
  virtual ~VideoAdsListenerBase() = default;
  std::weak_ptr<char> listenerLife() const { return life_; }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

class VideoAdsInitializationListener : public virtual VideoAdsListenerBase {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(VideoInitializationError error, const std::string& message) = 0;
};

class VideoAdsLoadListener : public virtual VideoAdsListenerBase {
 public:
  virtual void OnVexaAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnVexaAdsFailedToLoad(const std::string& placementId, VideoLoadError error,
                                     const std::string& message) = 0;
};

class VideoAdsShowListener : public virtual VideoAdsListenerBase {
 public:
  virtual void OnVexaAdsShowFailure(const std::string& placementId, VideoShowError error,
                                    const std::string& message) = 0;
  virtual void OnVexaAdsShowStart(const std::string& placementId) = 0;
  virtual void OnVexaAdsShowClick(const std::string& placementId) = 0;
  virtual void OnVexaAdsShowComplete(const std::string& placementId, VideoShowCompletionState state) = 0;
};

// Who the game's audience is; the network is told with every request.
struct VideoAudience {
  bool childDirected = false;
  bool underAgeOfConsent = false;
};

// One consent record: a category ("gdpr") holding keys ("consent").
class MetaData {
 public:
  explicit MetaData(std::string category) : category_(std::move(category)) {}
  MetaData& set(const std::string& key, bool value);
  const std::string& category() const { return category_; }
  const std::vector<std::pair<std::string, bool>>& values() const { return values_; }

 private:
  std::string category_;
  std::vector<std::pair<std::string, bool>> values_;
};

class VideoAds {
 public:
  // How long each placement plays, and when its close (skip) button appears.
  static constexpr double kInterstitialSeconds = 6;
  static constexpr double kInterstitialSkipAfter = 4;
  static constexpr double kRewardedSeconds = 10;

  // Set before start-up; every later request carries it.
  static void setAudience(VideoAudience audience);
  static void initialize(const std::string& gameId, bool testMode, VideoAdsInitializationListener* listener);
  static bool isInitialized();
  static void load(const std::string& placementId, VideoAdsLoadListener* listener);
  static void show(const std::string& placementId, VideoAdsShowListener* listener);
  static void setMetaData(const MetaData& metaData);
  // Every metadata record handed over in this run, as "gdpr consent=true".
  static std::vector<std::string> metaData();
};

}  // namespace sg::ads
