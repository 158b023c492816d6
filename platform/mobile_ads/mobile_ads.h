// mobile_ads.h — our mobile ads SDK, shaped like the vendor SDK a phone build links: start-up
// with a completion status, the request configuration (test devices and the child-directed
// tags), banner views, interstitial, rewarded and app-open ads, the ad inspector and the
// app-state notification. Every request goes to the simulated ad network; events arrive on
// the main thread. Handles are shared pointers: the game holds them, the SDK never frees one
// under it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/video_device.h"

namespace sg {
class GameObject;
}

namespace sg::ads {

struct AdError {
  int code = 0;
  std::string message;
};
using LoadAdError = AdError;

// A load's request. The game always sends an empty one.
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, std::string>> extras;
};

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
  bool tagForChildDirectedTreatment = false;
  bool tagForUnderAgeOfConsent = false;
  std::string maxAdContentRating;  // "G" for the game
};

struct InitializationStatus {
  std::vector<std::string> adapters;  // what started, for the log
};

struct Reward {
  std::string type;
  double amount = 0;
};

enum class AppState { Background, Foreground };
const char* appStateName(AppState state);

class MobileAds {
 public:
  static void setiOSAppPauseOnBackground(bool pause);
  static void raiseAdEventsOnMainThread(bool onMain);
  static void setRequestConfiguration(RequestConfiguration configuration);
  static const RequestConfiguration& requestConfiguration();
  // Reports once, after the network's latency: a status on success, nothing on failure.
  // An attempt scripted as `never` does not report.
  static void initialize(std::function<void(std::optional<InitializationStatus>)> completed);
  static bool initialized();
  // A full-screen ad, form or inspector of the SDKs is on the screen now.
  static bool fullScreenContentShowing();
  // Shows the ad inspector; reports back once with an error or none.
  static void openAdInspector(std::function<void(std::optional<AdError>)> closed);
};

// Banner sizes in density-independent units. Smart banners take the screen's width.
struct AdSize {
  enum class Kind { Standard, Smart, MediumRectangle };
  Kind kind = Kind::Standard;
  int width = 320, height = 50;
  static AdSize banner() { return {Kind::Standard, 320, 50}; }
  static AdSize smartBanner() { return {Kind::Smart, 0, 0}; }
  static AdSize mediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
};

// Anchors: top 0, bottom 1, top-left 2, top-right 3, bottom-left 4, bottom-right 5, centre 6.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> create(std::string adUnitId, AdSize size, AdPosition position);

  // Loads; the view displays itself as soon as it has loaded (unless hidden since).
  void loadAd(const AdRequest& request);
  void show();
  void hide();
  // Throws std::logic_error when the view was already destroyed.
  void destroy();

  std::function<void()> onBannerAdLoaded;
  std::function<void(const LoadAdError&)> onBannerAdLoadFailed;

  const std::string& adUnitId() const { return unit_; }
  AdPosition position() const { return position_; }
  // The size the view takes on this screen, in dp (smart banners: the SDK's choice).
  Vec2 sizeDp() const;
  bool loaded() const { return loaded_; }
  bool visible() const;
  // Where the view is drawn now, in window pixels; nothing while it is not on screen.
  std::optional<ScreenRect> screenRect() const;
  bool destroyed() const { return destroyed_; }
  // Screen pixels this view keeps free along the bottom edge: its height while it may show
  // there (shown, or requested while online and ads may be requested), else 0.
  int reservedBottomPx() const;
  // Every view made and not yet freed by the game, oldest first.
  static std::vector<std::shared_ptr<BannerView>> live();
  // Tells the engine the strip the live views keep free (engine/render/layout_area.h): at
  // once when a view shows, hides or goes, and at the start of every frame.
  static void reserveStrip();

 private:
  BannerView(std::string unit, AdSize size, AdPosition position);
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
  Ref<GameObject> view_;
};

// What the three full-screen formats share: a loaded ad that can be shown once.
class FullScreenAdBase {
 public:
  virtual ~FullScreenAdBase() = default;
  bool canShowAd() const;
  void destroy();
  const std::string& adUnitId() const { return unit_; }
  bool shown() const { return shown_; }

  std::function<void()> onAdFullScreenContentOpened;
  std::function<void()> onAdFullScreenContentClosed;
  std::function<void(const AdError&)> onAdFullScreenContentFailed;

 protected:
  explicit FullScreenAdBase(std::string unit) : unit_(std::move(unit)) {}
  // Puts the ad on the screen through the overlay; a refused show reports a failure.
  void present(const char* kind, const char* art, double closeAfter, double countdown,
               std::function<void()> countdownDone);
  std::string unit_;
  bool shown_ = false, destroyed_ = false;
};

class InterstitialAd : public FullScreenAdBase {
 public:
  static constexpr double kCloseAfterSeconds = 4;
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  void show();

 private:
  using FullScreenAdBase::FullScreenAdBase;
};

class RewardedAd : public FullScreenAdBase {
 public:
  static constexpr double kRewardAfterSeconds = 10;
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  // The reward arrives when the countdown ends; closing earlier earns nothing.
  void show(std::function<void(const Reward&)> userEarnedReward);

 private:
  using FullScreenAdBase::FullScreenAdBase;
};

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

class AppOpenAd : public FullScreenAdBase {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
  static void load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback done);
  void show();

 private:
  using FullScreenAdBase::FullScreenAdBase;
};

// The application's moves between background and foreground.
class AppStateEventNotifier {
 public:
  using Handler = std::function<void(AppState)>;
  static int add(Handler handler);  // an id for remove
  static void remove(int id);
  static void notify(AppState state);
};

}  // namespace sg::ads
