// main_thread_queue.h — callbacks posted from other threads (SDK callbacks, a dependency
// check) run on the main thread at a fixed point of the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sg {

class MainThreadQueue {
 public:
  void post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
  }
  // Runs everything posted so far; what those callbacks post waits for the next drain.
  template <class Guard>
  void drain(Guard&& guard) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& fn : batch) guard(fn);
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace sg
