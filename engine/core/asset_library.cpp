/*
 * Resolves a kind and a name to a file by searching in-memory indexes, one per content root, then
 * loads it through the kind's loader and remembers the result. Lookup and loading both depend on
 * the kind's entry, which supplies folder, extensions and loader. roots_ and indexes_ run in
 * parallel, so they are replaced together, and the cache is emptied with them because its results
 * came from the old roots.
 */
#include "engine/core/asset_library.h"

#include <algorithm>
#include <set>

#include "engine/log/log.h"

namespace sg {

AssetLibrary& AssetLibrary::instance() {
  static AssetLibrary library;
  return library;
}

void AssetLibrary::setRoots(std::vector<std::filesystem::path> roots) {
  // Filled completely before any member changes, so an index that throws leaves roots, indexes and
  // cache untouched.
  std::vector<ContentIndex> indexes;
  // "./content" and "content" are one root: a phone's assets know names, not folders.
  for (auto& root : roots) root = root.lexically_normal();
  for (const auto& root : roots) indexes.push_back(ContentIndex::read(root));
  roots_ = std::move(roots);
  indexes_ = std::move(indexes);
  cache_.clear();
}

// Replaces the whole entry: a loader set earlier for this kind is lost unless `info` carries one.
void AssetLibrary::registerKind(const std::string& kind, Kind info) { kinds_[kind] = std::move(info); }

void AssetLibrary::setLoader(const std::string& kind, Loader loader) { kinds_[kind].loader = std::move(loader); }

void AssetLibrary::setAhead(const std::string& kind, Ahead ahead) {
  if (ahead) aheads_[kind] = std::move(ahead);
  else aheads_.erase(kind);
}

void AssetLibrary::loadAhead(const std::string& kind, const std::string& name) {
  auto it = aheads_.find(kind);
  if (it == aheads_.end() || cache_.count({kind, name})) return;
  if (auto file = locate(kind, name)) it->second(*file);
}

std::optional<std::filesystem::path> AssetLibrary::locate(const std::string& kind, const std::string& name) const {
  auto it = kinds_.find(kind);
  // Two dots anywhere refuse the name, so "a..b" fails just as "../a" does.
  if (it == kinds_.end() || name.empty() || name.find("..") != std::string::npos) return std::nullopt;
  const std::string stem = it->second.folder + "/" + name;
  // Root order outranks extension order: with .ogg first and .wav second, a .wav in root 0 wins
  // over an .ogg in root 1.
  for (std::size_t r = 0; r < roots_.size(); ++r) {
    if (indexes_[r].has(stem + it->second.extension)) return roots_[r] / (stem + it->second.extension);
    for (const auto& extension : it->second.alsoExtensions)
      if (indexes_[r].has(stem + extension)) return roots_[r] / (stem + extension);
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> AssetLibrary::locateAll(const std::string& kind) const {
  std::vector<std::filesystem::path> out;
  auto it = kinds_.find(kind);
  if (it == kinds_.end()) return out;
  std::set<std::string> names;
  const std::string prefix = it->second.folder + "/";
  for (const ContentIndex& index : indexes_) {
    for (const std::string& relative : index.files()) {
      if (!relative.starts_with(prefix)) continue;
      std::filesystem::path inFolder = relative.substr(prefix.size());
      if (inFolder.has_parent_path()) continue;  // the kind's own folder, as a listing of it gave
      std::string ext = inFolder.extension().string();
      bool known = ext == it->second.extension ||
                   std::find(it->second.alsoExtensions.begin(), it->second.alsoExtensions.end(), ext) !=
                       it->second.alsoExtensions.end();
      // Names are unique by stem: hit.ogg and hit.wav give one entry, and locate decides which
      // file stands for it.
      if (known && names.insert(inFolder.stem().string()).second)
        if (auto file = locate(kind, inFolder.stem().string())) out.push_back(*file);
    }
  }
  return out;
}

std::size_t AssetLibrary::releaseUnused() {
  std::size_t dropped = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of one means only the cache holds the asset. Null entries are failed lookups and are
    // kept, so they are not searched for and logged again.
    if (it->second && it->second.use_count() == 1) {
      it = cache_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

std::string AssetLibrary::describeSearch(const std::string& kind) const {
  auto it = kinds_.find(kind);
  if (it == kinds_.end()) return "no asset kind `" + kind + "` is known";
  std::string out;
  for (const auto& root : roots_) out += (out.empty() ? "" : ", ") + (root / it->second.folder).string();
  return out.empty() ? "no content folders" : out;
}

std::shared_ptr<void> AssetLibrary::load(const std::string& kind, const std::string& name) {
  auto key = std::make_pair(kind, name);
  // A remembered null is returned here too, which keeps a failure to a single logged error until
  // the cache is cleared.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::shared_ptr<void> loaded;
  auto file = locate(kind, name);
  auto k = kinds_.find(kind);
  if (!file) {
    log::error("asset " + kind + " `" + name + "` not found in " + describeSearch(kind));
  } else if (k == kinds_.end() || !k->second.loader) {
    log::error("asset " + kind + " `" + name + "`: no loader for this kind in this build");
  } else {
    try {
      loaded = k->second.loader(*file);
    } catch (const std::exception& e) {
      log::error("asset " + kind + " `" + name + "` (" + file->string() + "): " + e.what());
    }
  }
  // Reached after failures as well, storing null under the key.
  cache_[key] = loaded;
  return loaded;
}

}  // namespace sg
