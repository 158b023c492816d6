// start_again.h — the corner's "start again": forgets what the child has earned (coins,
// vehicles bought, stickers, the reward calendar, today's play time) in one store change, and
// keeps what the grown-ups chose (consent, the play limit, the sound switches).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sg::grown_ups {

// Whether `key` is progress that start again clears.
bool isProgressKey(std::string_view key);
// Clears every progress key at once; returns the keys cleared (empty without a store).
std::vector<std::string> startAgain();

}  // namespace sg::grown_ups
