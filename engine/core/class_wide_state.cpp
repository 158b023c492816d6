/*
 * Collects reset functions in one process-wide table and runs them in the order they were added.
 */
#include "engine/core/class_wide_state.h"

#include <utility>
#include <vector>

namespace sg {

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& resets() {
  // Built on first use, so static initialisers in other files can register in any order.
  static std::vector<std::pair<std::string, std::function<void()>>> table;
  return table;
}
}  // namespace

bool ClassWideState::add(std::string owner, std::function<void()> reset) {
  resets().emplace_back(std::move(owner), std::move(reset));
  return true;
}

void ClassWideState::resetAll() {
  for (auto& [owner, reset] : resets()) reset();
}

}  // namespace sg
