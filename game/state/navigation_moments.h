// navigation_moments.h — the moments of a scene change that the advertising and analytics
// layers hook into: a scene with a NextSceneCalling has started (the game-play report), and
// the three moments of a loading-screen pass. Listeners run in order, each guarded.
#pragma once

#include <functional>
#include <vector>

namespace sg {

class NavigationMoments {
 public:
  using Listener = std::function<void()>;
  enum class Moment {
    GamePlayStarted,     // a NextSceneCalling starts in its scene
    LoadingStarted,      // the loading pass begins, before the bar fills (A)
    LoadingBarFull,      // the bar reached 0.99 and completes (B)
    LoadingCaptionsOff,  // both captions are hidden (C)
  };

  static void listen(Moment moment, Listener listener);
  static void announce(Moment moment);
  static void clear();

  // Whether an ad is on the loading screen now (the medium rectangle): the pass then takes its
  // full time so the ad is seen; without one a child does not wait. Asked after LoadingStarted.
  static void answerAdOnLoadingScreen(std::function<bool()> answer);
  static bool adOnLoadingScreen();
};

}  // namespace sg
