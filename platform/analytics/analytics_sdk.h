// analytics_sdk.h — our analytics SDK, shaped like the vendor SDK a phone build links: events
// by name, with one number or with a list of parameters; the predefined level-start event;
// an asynchronous dependency check whose continuation runs on another thread; the collection
// switch. Events stay on the device: one JSON line each in <data-dir>/analytics.jsonl
// (name, parameters, time), never with anything that identifies the device or the child.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <variant>
#include <vector>

namespace sg::analytics {

inline constexpr const char* kEventLevelStart = "level_start";
inline constexpr const char* kParameterLevelName = "level_name";

struct Parameter {
  std::string name;
  std::variant<std::string, double> value;
};

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus status);

// The SDK's default application object (what a successful dependency check hands out).
struct App {
  std::string name = "[DEFAULT]";
  static App* defaultInstance();
};

class AnalyticsSdk {
 public:
  static void logEvent(const std::string& name);
  static void logEvent(const std::string& name, const std::string& parameter, double value);
  static void logEvent(const std::string& name, const std::vector<Parameter>& parameters);

  // Thread-safe: the dependency check's continuation may call it.
  static void setAnalyticsCollectionEnabled(bool enabled);
  static bool collectionEnabled();

  // Starts the check on a worker thread; `then` runs there, with the result. The returned
  // future is ready once `then` has returned (waiting on it joins the worker).
  static std::future<void> checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> then);

  // Where events go: by default <data-dir>/analytics.jsonl of the running engine.
  static std::filesystem::path eventsFile();
  static void setEventsFile(std::filesystem::path file);  // empty: back to the default
  // What the device's check finds (tests and scenarios of a phone without the services).
  static void setSimulatedDependencyStatus(DependencyStatus status);
};

}  // namespace sg::analytics
