// ad_overlay.h — what the ad SDKs put on the screen, above every scene and surviving scene
// changes: full-screen test ads (with their close button and reward countdown), the consent
// form, and banner views at their anchors. Sizes are density-independent units (dp), laid
// out on a 640x360 dp canvas that matches the screen's height. While a full-screen overlay is
// up it takes every touch and the game's sound is paused.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/video_device.h"

namespace sg::ads {

struct FullScreenAd {
  std::string kind;           // "Interstitial", "Rewarded video", ... shown under "Test Ad"
  std::string art;            // sprite of the card
  double closeAfter = 0;      // seconds until AdClose appears (0: at once)
  double countdown = -1;      // >= 0: seconds counted down on the card to the reward
  std::function<void()> onCountdownDone;
  std::function<void(double shownSeconds)> onClosed;
  // The viewer pressed the ad's own call-to-action button, at least kClickAfterSeconds after
  // the ad appeared: the only tap that counts as a click.
  std::function<void()> onClicked;
};

// Banner anchors, as the mobile ads SDK numbers them.
enum class Anchor { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

class AdOverlay {
 public:
  static constexpr float kCanvasHeightDp = 360;
  static constexpr int kBannerOrder = 9000;
  static constexpr int kFullScreenOrder = 10000;
  static constexpr double kClickAfterSeconds = 1.0;

  AdOverlay() = default;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  bool fullScreenUp() const { return static_cast<bool>(fullScreen_); }
  // False (nothing shown) when another full-screen overlay is up.
  bool present(FullScreenAd ad);
  // The consent form: `decided(true)` for ConsentAgree, false for ConsentDecline. With
  // `confirmAgree`, ConsentAgree first hands it a continuation and the form stays up until it
  // runs (a grown-up's check); the continuation does nothing once the form has gone.
  bool presentConsentForm(const std::string& heading, std::function<void(bool agreed)> decided,
                          std::function<void(std::function<void()> agree)> confirmAgree = {});
  // A plain information card with a close button (the ad inspector).
  bool presentInfo(const std::string& heading, const std::string& body, std::function<void()> closed);

  // A banner view's picture at its anchor; hidden until shown. Returns the object.
  GameObject& makeBanner(const std::string& name, const std::string& art, Vec2 sizeDp, Anchor anchor);
  // The banners and medium rectangles on screen now, each with its name and window rectangle.
  std::vector<std::pair<std::string, ScreenRect>> shownBanners();
  // Full screen width in dp (smart banners).
  float screenWidthDp() const;
  float screenHeightDp() const { return kCanvasHeightDp; }
  // Window pixels per dp: the screen's density as a landscape phone has it (360 dp tall).
  float pixelsPerDp() const;

  // Countdowns and the close button's appearance; once a frame.
  void update(double realTime);

 private:
  GameObject& root();
  GameObject& bannerCanvas();
  GameObject& openFullScreen(const std::string& name);
  void closeFullScreen();
  void setGameSoundPaused(bool paused);

  Ref<GameObject> root_;
  Ref<GameObject> banners_;
  Ref<GameObject> fullScreen_;
  FullScreenAd ad_;
  double shownAt_ = -1;
  bool countdownDone_ = false;
};

}  // namespace sg::ads
