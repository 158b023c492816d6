// sdl_content_reader.cpp — ContentFile over SDL_RWops: files on the desktop and in the browser's
// preloaded file system, the APK's assets on Android (SDL_RWFromFile looks there for relative
// names). The one place content is opened; the SDL loaders take the stream from here.
#include <SDL_rwops.h>
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

#include "engine/core/content_reader.h"

namespace sg {

namespace {
SDL_RWops* rw(void* handle) { return static_cast<SDL_RWops*>(handle); }
}  // namespace

std::optional<ContentFile> ContentFile::open(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return std::nullopt;
  // A folder opens like a file here; it is asked about through the open handle, not by name.
#ifdef HAVE_STDIO_H
  struct stat opened {};
  if (in->type == SDL_RWOPS_STDFILE && fstat(fileno(in->hidden.stdio.fp), &opened) == 0 && !S_ISREG(opened.st_mode)) {
    SDL_RWclose(in);
    return std::nullopt;
  }
#endif
  return ContentFile(in);
}

ContentFile& ContentFile::operator=(ContentFile&& other) noexcept {
  if (this != &other) {
    if (handle_) SDL_RWclose(rw(handle_));
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

ContentFile::~ContentFile() {
  if (handle_) SDL_RWclose(rw(handle_));
}

std::int64_t ContentFile::size() { return handle_ ? SDL_RWsize(rw(handle_)) : -1; }

std::size_t ContentFile::read(void* into, std::size_t bytes) {
  if (!handle_ || bytes == 0) return 0;
  SDL_ClearError();
  std::size_t got = SDL_RWread(rw(handle_), into, 1, bytes);
  // SDL says 0 both at the end and on an error; only an error leaves a message.
  if (got == 0 && *SDL_GetError()) throw std::runtime_error(SDL_GetError());
  return got;
}

std::string ContentFile::readRest() {
  std::string out;
  // The size is a hint: a stream that cannot tell says -1, and content is never gigabytes.
  if (std::int64_t total = size(); total > 0 && total < (std::int64_t{1} << 30)) out.reserve(static_cast<std::size_t>(total));
  char buffer[64 * 1024];
  while (std::size_t got = read(buffer, sizeof buffer)) out.append(buffer, got);
  return out;
}

void* ContentFile::release() {
  void* h = handle_;
  handle_ = nullptr;
  return h;
}

std::optional<std::string> readContent(const std::filesystem::path& file) {
  std::optional<ContentFile> in = ContentFile::open(file);
  if (!in) return std::nullopt;
  try {
    return in->readRest();
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": cannot be read (" + e.what() + ")");
  }
}

}  // namespace sg
