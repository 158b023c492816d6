// save_retry.h — writes the disk refused are not left for the next change to carry: while
// any wait, the store is flushed every few seconds of real time. The engine steps it once a
// frame; the flush is Engine::saveNow(), which the app's going away (a lost focus, a hidden
// page, a phone's background) also calls at once.
#pragma once

#include <functional>

namespace sg {

class Store;

class SaveRetry {
 public:
  static constexpr double kEverySeconds = 3;

  // `realDelta`: the frame's unscaled seconds; `saveNow` flushes the store.
  void frame(const Store& store, double realDelta, const std::function<void()>& saveNow);

 private:
  double waited_ = 0;
};

}  // namespace sg
