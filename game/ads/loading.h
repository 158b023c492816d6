// loading.h — the splash components. `Loading` waits for the ad manager to tell it to move
// on, then asks for the app-open ad after 8 s and opens the main menu after 10 s (later,
// while the consent form or the app-open ad is still up); if nothing tells it within 15 s of
// its start (or of the consent form's answer, while the form is up) it moves on by itself.
// `Appoen` runs its own timers and hands the video ads SDK the consent metadata.
#pragma once

#include "engine/core/component.h"

namespace sg {

class Loading : public Component {
 public:
  static constexpr float kShowOpenAdDelay = 8.0f;
  static constexpr float kChangeSceneDelay = 10.0f;
  static constexpr float kFallbackDelay = 15.0f;
  static constexpr float kFormCheckDelay = 0.25f;

  void start() override;
  void StartOpenAd();
  void ShowOpenAd();
  void ChangeScene();
  // Nothing called StartOpenAd in time (no consent, or the ads SDK never starts).
  void StartOpenAdFallback();

 private:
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
