#include "game/analytics/firebase_init.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(FirebaseInit) {}

void FirebaseInit::start() {
  MainThreadQueue* mainThread = &Engine::get().app().mainThread();
  check_ = analytics::AnalyticsSdk::checkAndFixDependenciesAsync([this, mainThread](analytics::DependencyStatus status) {
    if (status == analytics::DependencyStatus::Available) {
      app.store(analytics::App::defaultInstance());
      analytics::AnalyticsSdk::setAnalyticsCollectionEnabled(true);
      return;
    }
    // The log belongs to the main thread.
    std::string line = std::string("Could not resolve all Firebase dependencies: ") + analytics::dependencyStatusName(status);
    mainThread->post([line] { log::error(line); });
  });
}

void FirebaseInit::onDestroy() {
  // The continuation touches this component: it must be over before the component goes.
  if (check_.valid()) check_.wait();
}

}  // namespace sg
