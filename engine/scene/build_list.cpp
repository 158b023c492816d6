/*
 * Reads the build file into a list of scenes with unique names and unique, non-negative indices,
 * sorted by index, and looks scenes up in it by linear scan. The first bad entry throws, so a
 * caller never receives a partial list. Lookups return null when nothing matches; otherwise the
 * pointer leads into the list's own storage and must not outlive it.
 */
#include "engine/scene/build_list.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "engine/reflect/field_traits.h"
#include "engine/scene/scene_loader.h"

namespace sg {

BuildList BuildList::read(const std::filesystem::path& buildFile) {
  BuildList list;
  std::optional<nlohmann::json> read = readJsonFileIfThere(buildFile, "build list");
  // With no document to read, the result is an empty list, not an error.
  if (!read) return list;
  nlohmann::json& doc = *read;
  std::string label = "build list " + buildFile.string();
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    throw SceneLoadError(label + ": expected an object with a `scenes` list");
  std::size_t n = 0;
  for (auto& e : doc["scenes"]) {
    std::string where = label + ": entry " + std::to_string(n++);
    // Presence and type are tested before any value is taken, so a malformed entry gets this
    // message instead of a JSON library exception.
    if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
        !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
      throw SceneLoadError(where + ": needs an integer `index`, a `name` and a `file`");
    // An index that does not fit an int is refused, not wrapped.
    bool fits = e["index"].is_number_unsigned() ? e["index"].get<std::uint64_t>() <= INT_MAX
                                                : e["index"].get<std::int64_t>() >= INT_MIN &&
                                                      e["index"].get<std::int64_t>() <= INT_MAX;
    // 3000000000 exceeds INT_MAX (2147483647) and stops here; -5 fits an int and is refused
    // further down as negative.
    if (!fits) throw SceneLoadError(where + ": index " + shortJson(e["index"]) + " does not fit a build index");
    // A file name that names no file would only fail when the scene opens, as the folder.
    const std::string file = e["file"].get<std::string>();
    if (file.empty() || file.find('\0') != std::string::npos)
      throw SceneLoadError(where + " (" + shortJson(e["name"]) + "): `file` " +
                           (file.empty() ? "is empty" : "holds a NUL character") + "; it must name a scene file");
    // The file is taken relative to the build file's folder: `loading.json` beside
    // content/scenes/build.json becomes content/scenes/loading.json. An absolute path replaces the
    // folder.
    BuildEntry entry{e["index"].get<int>(), e["name"].get<std::string>(), buildFile.parent_path() / file};
    if (entry.index < 0) throw SceneLoadError(where + ": index must not be negative");
    // Comparing with the entries accepted so far is enough, since each later entry is compared
    // with this one.
    if (list.byIndex(entry.index)) throw SceneLoadError(where + ": index " + std::to_string(entry.index) + " is used twice");
    if (list.byName(entry.name)) throw SceneLoadError(where + ": name `" + entry.name + "` is used twice");
    list.entries_.push_back(std::move(entry));
  }
  // first() relies on this order to return the lowest index.
  std::sort(list.entries_.begin(), list.entries_.end(), [](auto& a, auto& b) { return a.index < b.index; });
  return list;
}

const BuildEntry* BuildList::byIndex(int index) const {
  for (auto& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

const BuildEntry* BuildList::byName(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const BuildEntry* BuildList::find(const std::string& indexOrName) const {
  int index = 0;
  auto [p, ec] = std::from_chars(indexOrName.data(), indexOrName.data() + indexOrName.size(), index);
  // The whole text must be a number: `8` is an index, but `8b`, or digits too large for an int, is
  // looked up as a name.
  if (ec == std::errc() && p == indexOrName.data() + indexOrName.size()) return byIndex(index);
  return byName(indexOrName);
}

const BuildEntry* BuildList::first() const { return entries_.empty() ? nullptr : &entries_.front(); }

}  // namespace sg
