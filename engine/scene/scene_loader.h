// scene_loader.h — builds a scene from its JSON file, instancing prefabs from the prefab
// folder. The whole tree is built first and fields are set after, so references between
// objects are plain paths. Any fault rejects the whole file with one message naming the
// file, the object path and the field (a fault inside a prefab names the prefab's file and
// the scene that used it); nothing is half-loaded.
//
//   { "objects": [ { "name": "Car", "tag": "Player", "active": true,
//                    "position": [0, 1], "rotation": [0, 0, 15], "scale": [1, 1],
//                    "components": [ { "type": "SpriteRenderer", "sprite": "car_red" } ],
//                    "children": [ ... ] },
//                  { "prefab": "sponge", "name": "Sponge2", "position": [3, 0] } ] }
//
// Object references are paths: "/Root/Child" from the scene's roots; inside a prefab, a path
// without the leading slash starts at the prefab's root object ("." is the root itself).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace sg {

struct SceneLoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneLoader {
 public:
  explicit SceneLoader(std::filesystem::path prefabDir) : prefabDirs_{std::move(prefabDir)} {}
  // Searched in order: a content overlay's prefabs first, then the game's own.
  explicit SceneLoader(std::vector<std::filesystem::path> prefabDirs) : prefabDirs_(std::move(prefabDirs)) {}

  std::unique_ptr<Scene> loadFile(const std::filesystem::path& file, const std::string& name, int buildIndex);
  // `label` names the source in messages ("scene tests/x.json").
  std::unique_ptr<Scene> loadJson(const nlohmann::json& doc, const std::string& label, const std::string& name,
                                  int buildIndex);

  struct Prefab {
    nlohmann::json doc;
    std::filesystem::path file;  // faults inside the prefab name it
  };

 private:
  const Prefab& prefab(const std::string& name, const std::string& where);

  std::vector<std::filesystem::path> prefabDirs_;
  std::map<std::string, Prefab> prefabCache_;
};

// How deep content may nest: JSON values, objects in a scene (counting prefab roots) and
// prefabs inside prefabs. Far above what any scene needs, far below a stack overflow.
inline constexpr int kMaxJsonDepth = 400;
inline constexpr int kMaxObjectDepth = 100;
inline constexpr std::size_t kMaxPrefabChain = 16;

// Reads a JSON file through the content reader; throws SceneLoadError naming the file when it
// cannot be opened, read or parsed, or nests deeper than kMaxJsonDepth.
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& what);
// The same, with nothing for a file that cannot be opened (a missing file).
std::optional<nlohmann::json> readJsonFileIfThere(const std::filesystem::path& file, const std::string& what);
nlohmann::json parseJsonText(std::string_view text, const std::string& label);

// `file` with its "." and ".." worked out by name; throws SceneLoadError when it lies outside
// every root.
std::filesystem::path fileInside(const std::vector<std::filesystem::path>& roots, const std::filesystem::path& file,
                                 const std::string& what);

}  // namespace sg
