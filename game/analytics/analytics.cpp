#include "game/analytics/analytics.h"

#include "engine/log/log.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/mobile_ads/consent.h"

namespace sg {

using analytics::AnalyticsSdk;

namespace {
// Collection starts when the family's consent is decided, either way; before that nothing is
// written, not even on the device.
bool collecting(const std::string& event) {
  if (ads::ConsentInformation::decided()) return true;
  log::debug("Analytics: consent not decided yet, event " + event + " not kept");
  return false;
}
}  // namespace

void Analytics::initialize(int) {}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value) {
  if (collecting(eventCategory)) AnalyticsSdk::logEvent(eventCategory, eventName, static_cast<double>(value));
}

void Analytics::LogLevelStart(const std::string& SceneSequnce) {
  if (collecting(analytics::kEventLevelStart))
    AnalyticsSdk::logEvent(analytics::kEventLevelStart, {{analytics::kParameterLevelName, SceneSequnce}});
}

void Analytics::LogGamePlay(const std::string& SceneSequnce) {
  if (collecting("Game_Play:" + SceneSequnce)) AnalyticsSdk::logEvent("Game_Play:" + SceneSequnce);
}

void Analytics::LogLevelComplete(const std::string& SceneSequnce) {
  if (collecting("Level_Complete_" + SceneSequnce)) AnalyticsSdk::logEvent("Level_Complete_" + SceneSequnce);
}

void Analytics::rewardedVideoFailed(const std::string&, int) {}
void Analytics::rewardGivenToUser(const std::string&, int) {}
void Analytics::GameOver() {}

}  // namespace sg

#include "engine/scene/scene_manager.h"
#include "game/menus/level_start_report.h"

namespace sg {
namespace {
// The main menu's play button reports its level start through this seam, from the moment
// the game is up (its first scene has loaded).
[[maybe_unused]] const bool gLevelStartConnected = [] {
  SceneManager::afterFirstSceneLoad([] { LevelStartReport::connect(&Analytics::LogLevelStart); });
  return true;
}();
}  // namespace
}  // namespace sg
