/*
 * Logs a told event and, when an engine exists, vibrates for its length; the enum value indexes
 * both arrays, so their order must follow Telling.
 */
#include "game/audio/telling.h"

#include <iterator>

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace sg {

namespace {
constexpr const char* kNames[] = {"stage done", "coin", "finish"};
static_assert(std::size(kNames) == std::size(kTellingBuzzMs));
}  // namespace

void tell(Telling what) {
  const auto i = static_cast<std::size_t>(what);
  log::info(std::string("told: ") + kNames[i] + ", shown and buzzed");
  if (Engine* engine = Engine::tryGet()) engine->app().vibrate(kTellingBuzzMs[i]);
}

}  // namespace sg
