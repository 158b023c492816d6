/*
 * Polls the watched files' size and change time once a frame and asks the page to write back when
 * one differs or a refused write-back is due again; the page's answer sets or clears that due
 * time.
 */
#include "app/web/saved_files_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace sg::web {

SavedFilesSync::Look SavedFilesSync::look(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {-1, -1};
  return {static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000};
}

void SavedFilesSync::watch(std::filesystem::path file) {
  Look now = look(file);
  watched_.emplace_back(std::move(file), now);
}

void SavedFilesSync::afterFrame() {
  bool changed = false;
  for (auto& [file, seen] : watched_) {
    Look now = look(file);
    if (now != seen) changed = true;
    seen = now;
  }
  if (!changed && retryAt_ > 0 && emscripten_get_now() >= retryAt_) changed = true;
  if (changed) {
    // Moved on before asking, so the frames until the page answers do not each ask again.
    if (retryAt_ > 0) retryAt_ = emscripten_get_now() + kRetryMs;  // one try at a time
    writeBackNow();
  }
}

void SavedFilesSync::writtenBack(bool kept) { retryAt_ = kept ? 0 : emscripten_get_now() + kRetryMs; }

void SavedFilesSync::writeBackNow() {
  EM_ASM({ if (Module.sgWriteBack) Module.sgWriteBack(); });
}

}  // namespace sg::web
