/*
 * Opens the file without waiting, checks what was really opened, narrows its mode through
 * keepPrivate and writes until all bytes are out. The result is empty on success, otherwise the
 * reason as text.
 */
#include "engine/app/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/app/private_files.h"

namespace sg {

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

}  // namespace

std::optional<std::string> appendToRegularFile(const std::filesystem::path& file, std::string_view bytes) {
  // Non-blocking: opening a pipe with no reader would otherwise wait for one for ever.
  struct stat before {};
  // Asked before the open, because O_CREAT does not tell whether it made the file and keepPrivate
  // needs to know.
  const bool existed = ::lstat(file.c_str(), &before) == 0;
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    struct stat st {};
    if (errno == ENXIO || errno == EISDIR || (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)))
      return "it is not a regular file" +
             (::stat(file.c_str(), &st) == 0 ? " (" + kindOf(st.st_mode) + ")" : std::string());
    return std::generic_category().message(errno);
  }
  struct stat st {};
  // A device, or a pipe that has a reader, can open without error, so the type is checked on the
  // descriptor too.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "it is not a regular file (" + kindOf(st.st_mode) + ")";
  }
  keepPrivate(fd, !existed);
  std::optional<std::string> problem;
  for (std::size_t done = 0; done < bytes.size();) {
    // A write may take only part: if 4 of 10 bytes go out, the next call starts at byte 4 with 6
    // left.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem = std::generic_category().message(errno);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // close can report a late write error; an earlier problem is kept as the first cause.
  if (::close(fd) != 0 && !problem) problem = std::generic_category().message(errno);
  return problem;
}

}  // namespace sg
