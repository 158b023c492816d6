// analytics.h — the game's moments as analytics events: the level start of the play button,
// "Game_Play:" + a scene's name, "GameExitted" on quit. Names are plain concatenations.
#pragma once

#include <string>

namespace sg {

class Analytics {
 public:
  static void initialize(int val);
  static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
  static void LogLevelStart(const std::string& SceneSequnce);
  static void LogGamePlay(const std::string& SceneSequnce);
  static void LogLevelComplete(const std::string& SceneSequnce);
  static void rewardedVideoFailed(const std::string& scene, int value);
  static void rewardGivenToUser(const std::string& scene, int value);
  static void GameOver();
};

}  // namespace sg
