// scene_loader.h — builds a scene from its JSON file, instancing prefabs from the prefab
// folder. The whole tree is built first and fields are set after, so references between
// objects are plain paths. Any fault rejects the whole file with one message naming the
// file, the object path and the field; nothing is half-loaded.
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

 private:
  const nlohmann::json& prefab(const std::string& name, const std::string& where);

  std::vector<std::filesystem::path> prefabDirs_;
  std::map<std::string, nlohmann::json> prefabCache_;
};

// Reads a JSON file; throws SceneLoadError naming the file on a read or parse failure.
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& what);

}  // namespace sg
