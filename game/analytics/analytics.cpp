#include "game/analytics/analytics.h"

#include "platform/analytics/analytics_sdk.h"

namespace sg {

using analytics::AnalyticsSdk;

void Analytics::initialize(int) {}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value) {
  AnalyticsSdk::logEvent(eventCategory, eventName, static_cast<double>(value));
}

void Analytics::LogLevelStart(const std::string& SceneSequnce) {
  AnalyticsSdk::logEvent(analytics::kEventLevelStart, {{analytics::kParameterLevelName, SceneSequnce}});
}

void Analytics::LogGamePlay(const std::string& SceneSequnce) { AnalyticsSdk::logEvent("Game_Play:" + SceneSequnce); }

void Analytics::LogLevelComplete(const std::string& SceneSequnce) {
  AnalyticsSdk::logEvent("Level_Complete_" + SceneSequnce);
}

void Analytics::rewardedVideoFailed(const std::string&, int) {}
void Analytics::rewardGivenToUser(const std::string&, int) {}
void Analytics::GameOver() {}

}  // namespace sg
