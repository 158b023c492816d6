/*
 * Plays the ad servers by queueing callbacks and running them once their real time has come.
 * Callers read the script's outcomes through fills() and nextInitAttempt() and hand their answers
 * to after() or afterLatency(). Once a frame beforeUpdate() runs the answers that are due, then
 * updates the overlay with the same time. The engine system registers itself as the current
 * network when it is constructed, which is how the scenario commands reach it.
 */
#include "platform/ad_network/simulated_ad_network.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/log/log.h"

namespace sg::ads {

namespace {
SimulatedAdNetwork* gCurrent = nullptr;

// Indexed by the value of AdFormat, so the order must follow the enum. The loop in
// formatFromName() has the length 7 written in and must grow with this table.
constexpr const char* kFormatNames[] = {"banner",       "mrec",     "interstitial",      "rewarded",
                                        "app-open",     "video-interstitial", "video-rewarded"};
}  // namespace

const char* formatName(AdFormat format) { return kFormatNames[static_cast<int>(format)]; }

std::optional<AdFormat> formatFromName(const std::string& name) {
  for (int i = 0; i < 7; ++i)
    if (name == kFormatNames[i]) return static_cast<AdFormat>(i);
  return std::nullopt;
}

std::string ChildTags::text() const {
  std::string out = "[";
  out += childDirected ? "child-directed" : "NOT child-directed";
  out += underAgeOfConsent ? ", under age of consent" : ", age of consent unset";
  out += ", rating " + (maxRating.empty() ? std::string("unset") : maxRating);
  return out + "]";
}

std::string VideoTags::text() const {
  std::string out = "[";
  out += childDirected ? "child-directed" : "NOT child-directed";
  out += underAgeOfConsent ? ", under age of consent" : ", age of consent unset";
  out += ", gdpr consent " + (gdprConsent ? std::string(*gdprConsent ? "true" : "false") : std::string("unset"));
  return out + "]";
}

SimulatedAdNetwork::SimulatedAdNetwork(Engine&) { gCurrent = this; }

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // Clears the pointer only if it is still this object's, so destroying an older network leaves a
  // newer one current.
  if (gCurrent == this) gCurrent = nullptr;
}

SimulatedAdNetwork& SimulatedAdNetwork::current() {
  if (!gCurrent) throw std::runtime_error("the ad network is not running (the engine has no systems)");
  return *gCurrent;
}

SimulatedAdNetwork* SimulatedAdNetwork::tryCurrent() { return gCurrent; }

// Without an engine the device counts as offline.
bool SimulatedAdNetwork::online() const {
  Engine* engine = Engine::tryGet();
  return engine && engine->app().internetReachable();
}

bool SimulatedAdNetwork::fills(AdFormat format) const {
  auto it = script_.fill.find(format);
  return it == script_.fill.end() || it->second;
}

std::optional<bool> SimulatedAdNetwork::nextInitAttempt() {
  switch (script_.init) {
    case InitOutcome::Ok: return true;
    case InitOutcome::Never: return std::nullopt;
    case InitOutcome::Fail:
      // With `fail 2` the first call lowers the count to 1 and fails, the second reaches 0,
      // switches the script to Ok and still fails, and the third succeeds. A count that starts at
      // 0 is never lowered, so every attempt fails.
      if (script_.initFailuresLeft > 0 && --script_.initFailuresLeft == 0) script_.init = InitOutcome::Ok;
      return false;
  }
  return false;
}

void SimulatedAdNetwork::afterLatency(std::function<void()> answer) { after(script_.latencySeconds, std::move(answer)); }

void SimulatedAdNetwork::after(double seconds, std::function<void()> answer) {
  // A negative delay counts as zero. The rising order number keeps answers due at the same moment
  // in the order they were queued.
  pending_.push_back({Time::current().realTime + std::max(0.0, seconds), nextOrder_++, std::move(answer)});
}

void SimulatedAdNetwork::logLine(const std::string& what, const std::string& unitOrPlacement) const {
  log::info("Ad network: " + what + " " + unitOrPlacement + " " + tags_.text());
}

void SimulatedAdNetwork::logVideoLine(const std::string& what, const std::string& placement) const {
  log::info("Ad network: " + what + " " + placement + " " + sdk_.videoTags.text());
}

void SimulatedAdNetwork::beforeUpdate() {
  double now = Time::current().realTime;
  // Answers may queue further answers; those wait for a later frame.
  std::vector<Pending> due;
  // Moves the answers still waiting to the front and the due ones behind split. Those are taken
  // out of pending_ before any runs, because an answer that calls after() would otherwise change
  // the vector during the loop.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now + 1e-9; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  pending_.erase(split, pending_.end());
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& p : due) World::guard(nullptr, "ad network answer", p.answer);
  // Runs after the answers, so an overlay opened by one of them gets its first update in the same
  // frame.
  overlay_.update(now);
}

// After input and the UI (which may close an overlay), before the components' updates.
SG_ENGINE_SYSTEM(SimulatedAdNetwork, 460);

}  // namespace sg::ads
