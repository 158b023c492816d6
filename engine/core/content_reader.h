// content_reader.h — the one way the game reads its content: scenes, prefabs, the build list,
// pictures, sounds, fonts and schedules. The SDL backend implements it with SDL_RWops, which on
// Android reads the APK's assets and elsewhere reads files. Nothing asks the file system
// whether a content file is there: a failed open is a missing file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sg {

// One open content file. Moves, never copies; closes when it ends.
class ContentFile {
 public:
  // Nothing when the file cannot be opened (missing, or not readable).
  static std::optional<ContentFile> open(const std::filesystem::path& file);

  ContentFile(ContentFile&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  ContentFile& operator=(ContentFile&& other) noexcept;
  ContentFile(const ContentFile&) = delete;
  ContentFile& operator=(const ContentFile&) = delete;
  ~ContentFile();

  // The file's size in bytes; -1 where the source cannot tell.
  std::int64_t size();
  // Up to `bytes` from where the file stands; fewer at its end. Throws std::runtime_error on a
  // read error, so a damaged file is never taken for a short one.
  std::size_t read(void* into, std::size_t bytes);
  // The whole rest of the file.
  std::string readRest();
  // Hands the backend's stream over (an SDL_RWops* the caller now closes); this file is then empty.
  void* release();

 private:
  explicit ContentFile(void* handle) : handle_(handle) {}
  void* handle_;
};

// The whole file, or nothing when it cannot be opened. Throws std::runtime_error (naming the
// file) when it opens but cannot be read to its end.
std::optional<std::string> readContent(const std::filesystem::path& file);

}  // namespace sg
