/*
 * Keeps stored counts within 0..kMax on every path: read() clamps what the store returns, and
 * add() clamps both its starting value and its sum.
 */
#include "engine/store/stored_amount.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/class_wide_state.h"
#include "engine/log/log.h"
#include "engine/store/store.h"

namespace sg::amount {

namespace {
std::set<std::string, std::less<>>& saidOutOfRange() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}
}  // namespace

SG_CLASS_WIDE_STATE(StoredAmount) { saidOutOfRange().clear(); }

std::int64_t clamp(std::int64_t value) { return std::clamp<std::int64_t>(value, 0, kMax); }

std::int64_t add(std::int64_t value, std::int64_t change) {
  std::int64_t sum = 0;
  // An overflow saturates by the sign of the change: 5 plus INT64_MAX does not fit, so the sum
  // becomes kMax.
  if (__builtin_add_overflow(clamp(value), change, &sum)) sum = change < 0 ? 0 : kMax;
  return clamp(sum);
}

std::int64_t read(const Store& store, std::string_view key) {
  const std::int64_t stored = store.getInt(key);
  const std::int64_t kept = clamp(stored);
  // The set holds "key=value" strings, so repeated reads log once while a different bad value
  // under the same key logs again.
  if (kept != stored && saidOutOfRange().emplace(std::string(key) + "=" + std::to_string(stored)).second)
    log::error("store: setting `" + std::string(key) + "` holds " + std::to_string(stored) + ", outside 0.." +
               std::to_string(kMax) + "; it counts as " + std::to_string(kept));
  return kept;
}

}  // namespace sg::amount
