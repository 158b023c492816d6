// content_index.h — the files a built content root holds, as the build wrote them down in
// `<root>/content.index` (cmake/ContentIndex.cmake). The game finds pictures and sounds here
// instead of listing folders, which an APK's assets cannot do.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sg {

class ContentIndex {
 public:
  static constexpr const char* kFileName = "content.index";
  static constexpr std::string_view kHeader = "# sparkle-garage content index 1";

  // Throws std::runtime_error naming the index when it is missing or damaged.
  static ContentIndex read(const std::filesystem::path& root);
  // Whether the root has an index at all (it may still be damaged: read() says so).
  static bool hasIndex(const std::filesystem::path& root);
  // `label` names the index in the errors.
  static ContentIndex parse(std::string_view text, const std::string& label);

  // Whether the root holds this file ("art/car_red.png").
  bool has(const std::string& relative) const { return known_.count(relative) != 0; }
  // Every file, relative to the root, in the order the build wrote them.
  const std::vector<std::string>& files() const { return files_; }

 private:
  std::vector<std::string> files_;
  std::unordered_set<std::string> known_;
};

}  // namespace sg
