/*
 * Appends named events as JSON lines to a local file and plays the part of a dependency check
 * whose result can be set beforehand. The logEvent overloads all end in record, which tests the
 * collection switch, builds the line, asks eventsFile for the destination and then appends. The
 * switch and the simulated status are atomics, so the check's worker thread can touch them without
 * a lock. One mutex covers both the override path and the append.
 */
#include "platform/analytics/analytics_sdk.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/app/regular_file.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace sg::analytics {

namespace {

// Guards gFileOverride and the append in record. It is not recursive, and eventsFile takes it, so
// eventsFile must not be called while it is held.
std::mutex gFileMutex;
std::filesystem::path gFileOverride;
std::atomic<bool> gCollection{true};  // on unless switched off, as the vendor SDK ships
std::atomic<DependencyStatus> gSimulatedStatus{DependencyStatus::Available};

std::string utcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  // Keeps only the part below one second: 1700000000123 ms since the epoch gives 123.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[48];
  // strftime has no milliseconds, so they are added here, padded to three digits: 7 ms becomes
  // ".007Z". The Z holds because gmtime_r filled the fields in UTC.
  std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
  return out;
}

void record(const std::string& name, const std::vector<Parameter>& parameters) {
  // An event logged while collection is off is dropped, not queued for later.
  if (!gCollection.load()) return;
  nlohmann::json params = nlohmann::json::object();
  // Visiting the variant keeps numbers as JSON numbers and text as JSON strings. If two parameters
  // share a name, the later one wins.
  for (const auto& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::json line = {{"name", name}, {"params", params}, {"time", utcNow()}};
  // Must come before the lock below: eventsFile locks the same mutex, and locking it twice on one
  // thread would hang.
  std::filesystem::path file = AnalyticsSdk::eventsFile();
  if (file.empty()) {
    log::debug("Analytics: no data folder, event " + name + " not kept");
    return;
  }
  // Events logged from several threads are appended one at a time, so their lines do not mix.
  std::lock_guard lock(gFileMutex);
  if (auto problem = appendToRegularFile(file, line.dump() + '\n'))
    log::error("Analytics: event " + name + " could not be written to " + file.string() + ": " + *problem);
}

}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
  // Indexed by the enum's value, so the order must match DependencyStatus exactly, from Available
  // at 0 to UnavailableOther at 7.
  static constexpr const char* kNames[] = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                                           "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
                                           "UnavailableUpdating", "UnavailableOther"};
  return kNames[static_cast<int>(status)];
}

App* App::defaultInstance() {
  // Built on the first call; every caller gets the same pointer and must not delete it.
  static App app;
  return &app;
}

void AnalyticsSdk::logEvent(const std::string& name) { record(name, {}); }

void AnalyticsSdk::logEvent(const std::string& name, const std::string& parameter, double value) {
  record(name, {{parameter, value}});
}

void AnalyticsSdk::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  record(name, parameters);
}

void AnalyticsSdk::setAnalyticsCollectionEnabled(bool enabled) { gCollection.store(enabled); }

bool AnalyticsSdk::collectionEnabled() { return gCollection.load(); }

std::future<void> AnalyticsSdk::checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) {
  // Read once on the caller's thread, so a status set after this call does not change the answer
  // of this check.
  DependencyStatus status = gSimulatedStatus.load();
#ifdef __EMSCRIPTEN__
  // No threads in the browser: the check answers at once, on the caller's thread.
  if (then) then(status);
  // The future is handed back already satisfied, so callers can wait on it just as they do with
  // the threaded build.
  std::promise<void> answered;
  answered.set_value();
  return answered.get_future();
#endif
  // The launch policy forces a real thread. A future from std::async blocks in its destructor
  // until the task ends, so a caller who drops it waits for `then` right there.
  return std::async(std::launch::async, [status, then = std::move(then)] {
    if (then) then(status);
  });
}

std::filesystem::path AnalyticsSdk::eventsFile() {
  {
    std::lock_guard lock(gFileMutex);
    if (!gFileOverride.empty()) return gFileOverride;
  }
  Engine* engine = Engine::tryGet();
  // An empty path means there is nowhere to keep events; record and the scenario check both test
  // for it.
  if (!engine || engine->options().dataDir.empty()) return {};
  return engine->options().dataDir / "analytics.jsonl";
}

void AnalyticsSdk::setEventsFile(std::filesystem::path file) {
  std::lock_guard lock(gFileMutex);
  gFileOverride = std::move(file);
}

void AnalyticsSdk::setSimulatedDependencyStatus(DependencyStatus status) { gSimulatedStatus.store(status); }

}  // namespace sg::analytics
