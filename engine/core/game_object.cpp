/*
 * Keeps a tree of objects, each owning its children and components, with a cached flag for being
 * active together with all ancestors. Changes settle the object's own data first and then tell the
 * world, which is reached through the scene. Without a world they stay silent, and addChild()
 * reports the components once the object joins a parent that has one.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene.h"

namespace sg {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // The path is read up through the parents, and children cleared below may walk through this
  // object too, while its name still exists.
  if (referenced()) writeEpitaph(path());
  // Children first, so that nothing points at a half-destroyed parent.
  transform_.children_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const { return activeInHierarchy_; }

std::string GameObject::path() const {
  std::string p = "/" + name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = "/" + t->gameObject().name() + p;
  return p;
}

static World* liveWorld(const GameObject& o) { return o.scene() ? o.scene()->world() : nullptr; }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* parent = transform_.parent();
  // A root counts as having an active parent. Below an inactive parent only activeSelf_ changes
  // and nothing is reported.
  refreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
  // Collect the objects whose state flips first: callbacks may change the tree.
  std::vector<std::pair<Ref<GameObject>, bool>> flipped;
  std::function<void(GameObject&, bool)> walk = [&](GameObject& o, bool above) {
    bool now = above && o.activeSelf_;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      flipped.emplace_back(Ref<GameObject>(&o), now);
    }
    for (auto& c : o.transform_.children_) walk(*c, now);
  };
  walk(*this, parentActive);
  World* world = liveWorld(*this);
  if (!world) return;
  for (auto& [ref, nowActive] : flipped) {
    GameObject* o = ref.get();
    // An earlier callback may have destroyed this object or flipped it again; the nested refresh
    // has then dealt with the newer state.
    if (!o || o->activeInHierarchy_ != nowActive) continue;
    if (nowActive) world->objectActivated(*o);
    else world->objectDeactivated(*o);
  }
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  child->transform_.parent_ = &transform_;
  transform_.children_.push_back(std::move(child));
  World* world = liveWorld(*this);
  ref.visit([&](GameObject& o) { o.scene_ = scene_; });
  ref.transform_.touch();
  // Needs scene_ set above to find the world. A new object's flag starts true, so an inactive
  // parent turns it false before its components are announced.
  ref.refreshActiveInHierarchy(activeInHierarchy_);
  if (world)
    ref.visit([&](GameObject& o) {
      for (auto& c : o.components_) world->componentAdded(*c);
    });
  return ref;
}

void GameObject::visit(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  // By index: fn may add children, which are then visited too.
  for (std::size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->visit(fn);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // typeid on the reference gives the object's real class, not the base it was passed as.
  const std::type_info& type = typeid(ref);
  attachComponent(std::move(component), type);
  return ref;
}

void GameObject::attachComponent(std::unique_ptr<Component> component, const std::type_info& type) {
  component->owner_ = this;
  if (!component->type_) component->type_ = TypeRegistry::instance().find(std::type_index(type));
  Component& c = *component;
  if (c.hearsTriggerStay()) ++Component::stayListenersJoined_;
  components_.push_back(std::move(component));
  // Told last, once owner, type and list entry are in place.
  if (World* world = liveWorld(*this)) world->componentAdded(c);
}

}  // namespace sg
