// load_retry.h — the growing wait before a failed ad load is tried again: 5 s, then twice as
// long each time, never more than 2 minutes. A load that succeeds starts it over; one retry
// waits at a time.
#pragma once

#include <algorithm>

namespace sg {

class LoadRetry {
 public:
  static constexpr double kFirstSeconds = 5;
  static constexpr double kLongestSeconds = 120;

  // The wait before the next try; each call doubles the one after it.
  double nextWait() {
    double wait = kFirstSeconds;
    for (int i = 0; i < failures_ && wait < kLongestSeconds; ++i) wait *= 2;
    ++failures_;
    return std::min(wait, kLongestSeconds);
  }
  void succeeded() { failures_ = 0; }

  bool waiting = false;  // a retry is scheduled

 private:
  int failures_ = 0;
};

}  // namespace sg
