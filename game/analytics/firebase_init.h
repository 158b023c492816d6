// firebase_init.h — asks the analytics SDK, when the scene starts, to check (and fix) its
// dependencies, then switches collection on. The check's continuation runs on the SDK's
// worker thread: it only touches `app` (atomic) and the SDK's own thread-safe switch, and
// hands its error line to the main thread.
#pragma once

#include <atomic>
#include <future>

#include "engine/core/component.h"
#include "platform/analytics/analytics_sdk.h"

namespace sg {

class FirebaseInit : public Component {
 public:
  std::atomic<analytics::App*> app{nullptr};

  void start() override;
  void onDestroy() override;

 private:
  std::future<void> check_;
};

}  // namespace sg
