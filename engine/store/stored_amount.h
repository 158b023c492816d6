// stored_amount.h — counts kept in the store (coins, prizes) as one 64-bit amount that
// saturates instead of wrapping: within [0, kMax] when read and after every change, so no
// sum can overflow and nothing shown is ever negative.
#pragma once

#include <cstdint>
#include <string_view>

namespace sg {

class Store;

namespace amount {

inline constexpr std::int64_t kMax = 999'999'999;

std::int64_t clamp(std::int64_t value);
// `value` + `change`, saturating at 0 and kMax (INT64 extremes included).
std::int64_t add(std::int64_t value, std::int64_t change);
// The amount stored under `key`, clamped; a value out of range is logged once (per key and value).
std::int64_t read(const Store& store, std::string_view key);

}  // namespace amount

}  // namespace sg
