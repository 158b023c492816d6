/*
 * Gathers frame time while the store waits for the disk, saves at three seconds, then counts again
 * from zero.
 */
#include "engine/store/save_retry.h"

#include "engine/store/store.h"

namespace sg {

void SaveRetry::frame(const Store& store, double realDelta, const std::function<void()>& saveNow) {
  if (!store.waitingForDisk()) {
    waited_ = 0;
    return;
  }
  waited_ += realDelta;
  if (waited_ < kEverySeconds) return;
  waited_ = 0;
  saveNow();
}

}  // namespace sg
