#include "game/grownups/start_again.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/store/store.h"
#include "game/garage/garage_keys.h"
#include "game/garage/photo_album.h"
#include "game/grownups/grown_ups_settings.h"
#include "game/grownups/play_timer.h"
#include "game/rewards/integration_daily_rewards.h"
#include "game/rewards/main_coin_controller.h"

namespace sg::grown_ups {

namespace {
// Progress lives under these names: the wallet, the calendar's prize total, a lock per
// vehicle ("Lock_<vehicle>"), a sticker per finished task ("VideoAd<n>"), the calendar's own
// records, today's play time, and My Garage (finished vehicles, stickers, sheets, mud).
constexpr std::string_view kExact[] = {MainCoinController::kBalanceKey, IntegrationDailyRewards::kRewardKey,
                                       kPlayedSeconds, kPlayedDate, kExtraSeconds, kPlayedLaterDay};
constexpr std::string_view kPrefixes[] = {"Lock_", "VideoAd", "DailyRewards.", garage::kPrefix};
}  // namespace

bool isProgressKey(std::string_view key) {
  for (std::string_view k : kExact)
    if (key == k) return true;
  for (std::string_view p : kPrefixes)
    if (key.substr(0, p.size()) == p) return true;
  return false;
}

std::vector<std::string> startAgain() {
  std::vector<std::string> cleared;
  Engine& engine = Engine::get();
  if (!engine.hasStore()) return cleared;
  Store& store = engine.store();
  for (const auto& [key, value] : store.all())
    if (isProgressKey(key)) cleared.push_back(key);
  {
    Store::Change clearing(store);  // all of it or none of it reaches the disk
    for (const std::string& key : cleared) store.deleteKey(key);
  }
  if (PlayTimer* timer = PlayTimer::instance.get()) timer->forgetToday();
  garage::forgetPhotos();
  log::info("start again: " + std::to_string(cleared.size()) + " saved values cleared");
  return cleared;
}

}  // namespace sg::grown_ups
