// asset_library.h — finds and loads content assets by kind and name. Kinds (sprite, clip,
// font...) are registered by the backends with their folder, file extension and loader;
// the built content roots are searched in order, each through the index the build wrote for
// it, so finding an asset asks nothing of the file system.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/content_index.h"

namespace sg {

class AssetLibrary {
 public:
  using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
  // Told of a file that load() will likely be asked for soon, to prepare it meanwhile.
  using Ahead = std::function<void(const std::filesystem::path&)>;
  struct Kind {
    std::string folder;     // under a content root, e.g. "art"
    std::string extension;  // e.g. ".png"
    Loader loader;          // may be empty until a backend provides one
    // Tried in each root after `extension` (a WAV where a built clip is Ogg Vorbis).
    std::vector<std::string> alsoExtensions = {};
  };

  static AssetLibrary& instance();

  // Reads each root's index; throws std::runtime_error naming an index that is missing or
  // damaged (the roots stay as they were).
  void setRoots(std::vector<std::filesystem::path> roots);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  void registerKind(const std::string& kind, Kind info);
  void setLoader(const std::string& kind, Loader loader);
  void setAhead(const std::string& kind, Ahead ahead);
  bool hasKind(const std::string& kind) const { return kinds_.count(kind) != 0; }

  // The file of an asset, or nothing when no root has it.
  std::optional<std::filesystem::path> locate(const std::string& kind, const std::string& name) const;
  // The file of every asset of that kind the roots hold (the one locate picks for each name).
  std::vector<std::filesystem::path> locateAll(const std::string& kind) const;
  // Where an asset of that kind would be looked for, for error messages.
  std::string describeSearch(const std::string& kind) const;
  // Loaded once and cached; null (and one logged error) when missing or unloadable.
  std::shared_ptr<void> load(const std::string& kind, const std::string& name);
  void clearCache() { cache_.clear(); }
  // Lets go of every cached asset that nothing else holds (it loads again when asked for);
  // returns how many. Failed lookups stay remembered.
  std::size_t releaseUnused();
  // Tells the kind's Ahead of the asset's file unless it is loaded (or failed) already.
  void loadAhead(const std::string& kind, const std::string& name);

 private:
  std::vector<std::filesystem::path> roots_;
  std::vector<ContentIndex> indexes_;  // one a root
  std::map<std::string, Kind> kinds_;
  std::map<std::string, Ahead> aheads_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace sg
