// scene.h — one open scene: its name, build index and root objects. A scene owns its roots;
// once installed in the world its objects take part in the lifecycle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace sg {

class World;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  World* world() const { return world_; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Adds a root object; in a live scene its components wake up as it arrives.
  GameObject& addRoot(std::unique_ptr<GameObject> object);
  // Moves a root object out (to another scene); no lifecycle calls.
  std::unique_ptr<GameObject> takeRoot(GameObject& object);

  // Depth first over every object of the scene.
  void visit(const std::function<void(GameObject&)>& fn) const;
  // An object by path of names from a root: "Root/Child".
  GameObject* findByPath(std::string_view path) const;

 private:
  friend class Transform;
  friend class World;
  std::string name_;
  int buildIndex_;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace sg
