// loading.h — the splash components. `Loading` opens the main menu once the splash's own
// short bounce is through and the consent question (if any) is answered: a quick start, at
// most 3 s after start unless the form is up. Only where the app-open format is allowed
// (`AdCalls.appOpenAllowed`, never for this game's child audience) does it wait for the ad
// manager to tell it to move on, then ask for the app-open ad after 8 s and open the menu
// after 10 s (later, while the form or the ad is up), moving on by itself if nothing tells it
// within 15 s. `Appoen` runs its own timers and hands the video ads SDK the consent metadata.
#pragma once

#include "engine/core/component.h"

namespace sg {

class Loading : public Component {
 public:
  static constexpr float kShowOpenAdDelay = 8.0f;
  static constexpr float kChangeSceneDelay = 10.0f;
  static constexpr float kFallbackDelay = 15.0f;
  static constexpr float kFormCheckDelay = 0.25f;
  // The quick start: the logo's bounce, then the menu; a slow consent answer is waited for
  // until kQuickStartLimit, the form itself for as long as it is up.
  static constexpr float kSplashSeconds = 2.0f;
  static constexpr float kQuickStartLimit = 3.0f;

  void start() override;
  void StartOpenAd();
  void ShowOpenAd();
  void ChangeScene();
  // Nothing called StartOpenAd in time (no consent, or the ads SDK never starts).
  void StartOpenAdFallback();
  // The quick start's scene change, once the consent question is out of the way.
  void OpenMenuWhenReady();

 private:
  double startedAt_ = 0;  // real time
  bool told_ = false;
  bool waitedForForm_ = false;
};

class Appoen : public Component {
 public:
  void start() override;
  void ShowOpenAd();
  void ChangeScene();
};

}  // namespace sg
