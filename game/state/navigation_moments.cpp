/*
 * Holds one listener list per moment and a single answer to the ad question, shared class-wide,
 * and runs them through World::guard.
 */
#include "game/state/navigation_moments.h"

#include <array>

#include "engine/core/world.h"

namespace sg {

namespace {
// The size must cover every Moment value, because at() throws for an index of 4 or more.
std::array<std::vector<NavigationMoments::Listener>, 4>& listeners() {
  static std::array<std::vector<NavigationMoments::Listener>, 4> all;
  return all;
}
std::function<bool()>& adAnswer() {
  static std::function<bool()> answer;
  return answer;
}
}  // namespace

void NavigationMoments::answerAdOnLoadingScreen(std::function<bool()> answer) { adAnswer() = std::move(answer); }

bool NavigationMoments::adOnLoadingScreen() {
  bool shown = false;
  // Without an answer, shown stays false and the loading bar takes its quick fill.
  if (adAnswer()) World::guard(nullptr, "ad on the loading screen", [&] { shown = adAnswer()(); });
  return shown;
}

void NavigationMoments::listen(Moment moment, Listener listener) {
  listeners().at(static_cast<std::size_t>(moment)).push_back(std::move(listener));
}

void NavigationMoments::announce(Moment moment) {
  // The list is walked in place, so a listener must not add another for the same moment: push_back
  // could invalidate the loop.
  for (auto& l : listeners().at(static_cast<std::size_t>(moment))) World::guard(nullptr, "navigation moment", l);
}

void NavigationMoments::clear() {
  for (auto& list : listeners()) list.clear();
  adAnswer() = nullptr;
}

}  // namespace sg
