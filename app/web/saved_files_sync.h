// saved_files_sync.h — keeps the browser's copy of the saved files current: the data folder is
// Emscripten's IndexedDB file system, which lives in memory until it is written back. After
// each frame the files that hold progress (the store and its log, the analytics events) are
// looked at, and any change since the last look is written back at once. A write-back the
// browser refused (full, failing, or no answer in time) is tried again every few seconds
// until one is kept; the store hears of each outcome and says so as a full disk would.
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/store/save_retry.h"

namespace sg::web {

class SavedFilesSync {
 public:
  // Looks at the file now, so that only later changes count.
  void watch(std::filesystem::path file);
  // After a frame: writes back when a watched file changed since the last look, or when a
  // refused write-back is due to be tried again.
  void afterFrame();
  // How the last write-back went.
  void writtenBack(bool kept);
  // How long after a refused write-back the next is tried: as often as the store retries.
  static constexpr double kRetryMs = SaveRetry::kEverySeconds * 1000;
  // Writes back whatever changed (the page hidden, the game quitting); one write-back runs
  // at a time and a request meanwhile queues one more.
  static void writeBackNow();

 private:
  using Look = std::pair<long long, long long>;  // size, change time in ms; -1 when missing
  static Look look(const std::filesystem::path& file);
  std::vector<std::pair<std::filesystem::path, Look>> watched_;
  double retryAt_ = 0;  // page time in ms; 0: nothing to retry
};

}  // namespace sg::web
