/*
 * Decides which sticker sheets are open and opens closed ones for sparkles. Sheet 0 needs no key.
 * openSheet checks the range, the open flag and the balance in that order, then takes the price
 * and sets the flag in one store change.
 */
#include "game/garage/sticker_sheets.h"

#include "engine/log/log.h"
#include "engine/store/store.h"
#include "engine/store/stored_amount.h"
#include "game/garage/garage_keys.h"
#include "game/garage/sticker_book.h"
#include "platform/daily_rewards/daily_rewards.h"

namespace sg::garage {

namespace {
// The calendar gives 10 sparkles on its first day: the second sheet opens on the first claim.
constexpr int kPrices[] = {0, 10, 25};
}  // namespace

// A sheet with no entry in kPrices costs 0, so a sheet added to the sticker table needs a price
// here too.
int sheetPrice(int sheet) { return sheet >= 0 && sheet < static_cast<int>(std::size(kPrices)) ? kPrices[sheet] : 0; }

bool sheetOpen(const Store& store, int sheet) {
  if (sheet == 0) return true;
  return sheet > 0 && sheet < sheetCount() && store.getInt(sheetKey(sheet)) == 1;
}

bool canOpenSheet(const Store& store, int sheet) {
  if (sheet < 0 || sheet >= sheetCount()) return false;
  return sheetOpen(store, sheet) || amount::read(store, DailyRewards::kSparklesKey) >= sheetPrice(sheet);
}

bool openSheet(Store& store, int sheet) {
  if (sheet < 0 || sheet >= sheetCount()) return false;
  // Answered before the balance is read, so an open sheet is not paid for twice.
  if (sheetOpen(store, sheet)) return true;
  const std::int64_t sparkles = amount::read(store, DailyRewards::kSparklesKey);
  const int price = sheetPrice(sheet);
  if (sparkles < price) return false;
  {
    Store::Change opening(store);  // the sparkles and the sheet: both or neither
    // With 12 sparkles, opening sheet 1 leaves 2.
    store.setInt(DailyRewards::kSparklesKey, amount::add(sparkles, -price));
    store.setInt(sheetKey(sheet), 1);
  }
  log::info("garage: sticker sheet " + std::to_string(sheet) + " opened for " + std::to_string(price) + " sparkles");
  return true;
}

}  // namespace sg::garage
