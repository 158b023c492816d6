#include "engine/store/save_retry.h"

#include "engine/store/store.h"

namespace sg {

void SaveRetry::frame(const Store& store, bool focused, double realDelta, const std::function<void()>& saveNow) {
  const bool focusLost = wasFocused_ && !focused;
  wasFocused_ = focused;
  if (focusLost) {
    waited_ = 0;
    saveNow();
    return;
  }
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
