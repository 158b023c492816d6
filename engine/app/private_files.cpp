/*
 * Modes are set with chmod after the fact, so the umask has no say in them. Missing folders are
 * made from the outermost in; both keepPrivate forms, by path and by descriptor, get the wanted
 * mode from privateMode and change the file only when it differs.
 */
#include "engine/app/private_files.h"

#include <sys/stat.h>

#include <vector>

namespace sg {

namespace {
constexpr mode_t kOwnerOnly = S_IRWXU;               // 0700
constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;  // 0600

// An existing file keeps at most its owner bits: 0644 becomes 0600 and 0444 becomes 0400.
mode_t privateMode(mode_t now, bool justMade) { return justMade ? kOwnerReadWrite : (now & kOwnerOnly); }
}  // namespace

void createPrivateFolders(const std::filesystem::path& folder, std::error_code& ec) {
  ec.clear();
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    // The root is its own parent, so without this the walk up would not end there.
    if (p == p.parent_path()) break;
  }
  ec.clear();
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!std::filesystem::create_directory(*it, ec) || ec) {
      if (ec) return;
      continue;  // made meanwhile by someone else: theirs to keep
    }
    ::chmod(it->c_str(), kOwnerOnly);  // mkdir's mode is cut by the umask; this is not
  }
}

void keepPrivate(const std::filesystem::path& file, bool justMade) {
  struct stat st {};
  // lstat looks at a link itself, so a link stops here and its target keeps its mode.
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const mode_t wanted = privateMode(st.st_mode & 07777, justMade);
  if ((st.st_mode & 07777) != wanted) ::chmod(file.c_str(), wanted);
}

void keepPrivate(int fd, bool justMade) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const mode_t wanted = privateMode(st.st_mode & 07777, justMade);
  if ((st.st_mode & 07777) != wanted) ::fchmod(fd, wanted);
}

}  // namespace sg
