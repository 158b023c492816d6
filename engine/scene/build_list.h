// build_list.h — the scenes the game is built with, each with its build index, read from
// content/scenes/build.json:
//   { "scenes": [ { "index": 8, "name": "Loading", "file": "loading.json" } ] }
// Indices need not be contiguous: a scene joins the list when it is built.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sg {

struct BuildEntry {
  int index;
  std::string name;
  std::filesystem::path file;
};

class BuildList {
 public:
  // Throws SceneLoadError naming the file and the entry at fault.
  static BuildList read(const std::filesystem::path& buildFile);

  const BuildEntry* byIndex(int index) const;
  const BuildEntry* byName(const std::string& name) const;
  // A number is an index, anything else a name.
  const BuildEntry* find(const std::string& indexOrName) const;
  // The lowest build index: the scene the game opens first.
  const BuildEntry* first() const;
  bool empty() const { return entries_.empty(); }
  const std::vector<BuildEntry>& entries() const { return entries_; }

 private:
  std::vector<BuildEntry> entries_;
};

}  // namespace sg
