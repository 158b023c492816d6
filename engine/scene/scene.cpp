/*
 * Owns a scene's root objects and ties them to the world the scene is in. addRoot marks the whole
 * arriving tree as this scene's and settles its active state before it reports components to a
 * world, if there is one. takeRoot only hands ownership back, or null for an object that is no
 * root here.
 */
#include "engine/scene/scene.h"

#include "engine/core/world.h"

namespace sg {

Scene::~Scene() {
  if (world_ && !roots_.empty()) world_->uninstall(*this);
}

GameObject& Scene::addRoot(std::unique_ptr<GameObject> object) {
  GameObject& ref = *object;
  object->transform().parent_ = nullptr;
  roots_.push_back(std::move(object));
  ref.visit([&](GameObject& o) { o.scene_ = this; });
  ref.refreshActiveInHierarchy(true);
  if (world_) {
    // Arriving objects join the world the way a loaded scene does.
    ref.visit([&](GameObject& o) {
      for (auto& c : o.components_) world_->componentAdded(*c);
    });
  }
  return ref;
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject& object) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == &object) {
      auto owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  return nullptr;
}

void Scene::visit(const std::function<void(GameObject&)>& fn) const {
  // Indexed, so a root that fn appends cannot invalidate the loop and is visited too.
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->visit(fn);
}

GameObject* Scene::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  // When roots share a name, a failed child search moves on to the next of them.
  for (auto& r : roots_)
    if (r->name() == rootName) {
      if (slash == std::string_view::npos) return r.get();
      if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

}  // namespace sg
