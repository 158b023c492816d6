// save_retry.h — writes the disk refused are not left for the next change to carry: while
// any wait, the store is flushed every few seconds of real time, and at once when the window
// loses focus (another window, the page hidden), since the game may be ended there without
// another word. The engine steps it once a frame; the flush is Engine::saveNow().
#pragma once

#include <functional>

namespace sg {

class Store;

class SaveRetry {
 public:
  static constexpr double kEverySeconds = 3;

  // `realDelta`: the frame's unscaled seconds; `saveNow` flushes the store.
  void frame(const Store& store, bool focused, double realDelta, const std::function<void()>& saveNow);

 private:
  double waited_ = 0;
  bool wasFocused_ = true;
};

}  // namespace sg
