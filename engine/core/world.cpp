/*
 * Drives components through their lifecycle and keeps the lists that the frame passes walk.
 * Objects come in through install or instantiate, which enter all their components before waking
 * any; waking queues a start, and updates reach only components that have started and are enabled.
 * Destroys are queued and carried out by flushDestroyed, while uninstall ends a whole scene at
 * once. Both go through endComponent, which leaves null holes in the lists so that passes can go
 * on by index, and compaction closes the holes later.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene.h"

namespace sg {

namespace {
World* gCurrent = nullptr;
}

World* currentWorld() { return gCurrent; }
void setCurrentWorld(World* world) { gCurrent = world; }

World::World() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) { persistent_->world_ = this; }

World::~World() {
  // Runs while the members are still whole and this is still the current world, because the
  // onDestroy callbacks may use both.
  uninstall(*persistent_);
  if (gCurrent == this) gCurrent = nullptr;
}

// Returns false when fn threw. The name and path are built only after a failure, so a normal
// callback does not pay for them.
bool World::guard(Component* component, std::string_view callback, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    std::string who = component ? component->typeName() + " on " + component->gameObject().path() : "engine";
    log::error("exception in " + std::string(callback) + " of " + who + ": " + e.what());
  } catch (...) {
    std::string who = component ? component->typeName() + " on " + component->gameObject().path() : "engine";
    log::error("exception in " + std::string(callback) + " of " + who + ": unknown exception");
  }
  return false;
}

void World::install(Scene& scene) {
  scene.world_ = this;
  // Callbacks may create or remove objects, so the walk is over Refs gathered beforehand. Objects
  // instantiated during it are woken by instantiate itself, not by this list.
  std::vector<Ref<GameObject>> objects;
  scene.visit([&](GameObject& o) {
    o.scene_ = &scene;
    objects.emplace_back(&o);
    for (auto& c : o.components_) enter(*c);
  });
  // Every object is in place before any component wakes, so awake can find the others.
  for (auto& ref : objects)
    if (GameObject* o = ref.get(); o && o->activeInHierarchy_) objectActivated(*o);
}

void World::uninstall(Scene& scene) {
  std::vector<Ref<GameObject>> objects;
  scene.visit([&](GameObject& o) { objects.emplace_back(&o); });
  // Every component ends before any object is deleted, so an onDestroy can still reach other
  // objects of the scene.
  for (auto& ref : objects)
    if (GameObject* o = ref.get())
      for (auto& c : o->components_) endComponent(*c);
  scene.roots_.clear();
  // Has to follow the deletion of the roots: the scheduler recognises these calls by an owner Ref
  // that reads null.
  if (callsOwnerEnded_) scheduler_.dropCallsOfEnded();
  callsOwnerEnded_ = false;
  compactScene(components_);
  holes_ = 0;
  updaters_.compact();
  fixedUpdaters_.compact();
  index_.compact();
}

void World::wake(Component& c) {
  GameObject& o = *c.owner_;
  // The flag is set before the call, so a callback that leads back here cannot run awake twice. A
  // disabled component on an active object still gets awake, but not onEnable.
  if (!c.awoken_) {
    c.awoken_ = true;
    guard(&c, "awake", [&] { c.awake(); });
  }
  // Tested after awake, which may itself have disabled or destroyed the component or deactivated
  // its object.
  if (c.enabled_ && !c.enableCalled_ && o.activeInHierarchy_ && !c.destroyQueued_) {
    c.enableCalled_ = true;
    guard(&c, "onEnable", [&] { c.onEnable(); });
    queueStart(c);
  }
}

void World::sleep(Component& c) {
  // Pairs each onDisable with an earlier onEnable; a component that was never enabled gets
  // neither.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  guard(&c, "onDisable", [&] { c.onDisable(); });
}

void World::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

void World::enter(Component& c) {
  c.worldSlot_ = components_.size();
  components_.push_back(&c);
  if (c.updates_) updaters_.add(c);
  if (c.fixedUpdates_) fixedUpdaters_.add(c);
  index_.entered(c);
}

// Closes the holes without changing the order, then renumbers the slots: A, null, B becomes A, B,
// and B's slot goes from 2 to 1. A stale slot would make endComponent miss its entry.
void World::compactScene(std::vector<Component*>& list) {
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->worldSlot_ = i;
}

void World::UpdateList::add(Component& c) {
  c.*slot = items.size();
  items.push_back(&c);
}

void World::UpdateList::drop(Component& c) {
  std::size_t at = c.*slot;
  // Confirms that the slot really holds this component, so dropping one that is not in the list,
  // or was dropped before, does nothing.
  if (at >= items.size() || items[at] != &c) return;
  items[at] = nullptr;
  c.*slot = Component::kNoSlot;
  ++holes;
}

void World::UpdateList::compact() {
  if (!holes) return;
  std::erase(items, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->*slot = i;
  holes = 0;
}

void World::componentAdded(Component& c) {
  enter(c);
  if (c.owner_->activeInHierarchy_) wake(c);
}

void World::objectActivated(GameObject& o) {
  // By index: a callback may add components to this object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    // A callback may have deactivated the object, in which case the remaining components must not
    // wake.
    if (!o.activeInHierarchy_) return;
    wake(*o.components_[i]);
  }
}

void World::objectDeactivated(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Routines end before onDisable runs. Delayed calls are left in place and still fire while the
    // object is inactive.
    if (c.scheduled_) scheduler_.stopRoutines(c);
    sleep(c);
  }
}

void World::componentEnabledChanged(Component& c) {
  // On an inactive object only the component's own flag counts for now; objectActivated reads it
  // through wake when the object becomes active.
  if (!c.owner_->activeInHierarchy_ || c.destroyQueued_) return;
  if (c.enabled_) wake(c);
  else sleep(c);
}

void World::runStarts() {
  // Starts may activate further objects; their starts run in the same pass.
  while (!startQueue_.empty()) {
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // A component disabled before its start is dropped here with startQueued_ already cleared,
      // so its next onEnable queues it again. This way start runs at most once, and only while
      // enabled.
      if (c->started_ || !c->enableCalled_ || c->destroyQueued_) continue;
      c->started_ = true;
      guard(c, "start", [&] { c->start(); });
    }
  }
}

void World::runUpdates() {
  // The count is fixed up front, so components added by an update wait for the next pass. The list
  // is indexed afresh each time because such an addition can reallocate it.
  for (std::size_t i = 0, n = updaters_.items.size(); i < n; ++i) {
    Component* c = updaters_.items[i];
    if (c && c->started_ && c->enableCalled_ && !c->destroyQueued_) guard(c, "update", [&] { c->update(); });
  }
}

void World::runFixedUpdates() {
  for (std::size_t i = 0, n = fixedUpdaters_.items.size(); i < n; ++i) {
    Component* c = fixedUpdaters_.items[i];
    if (c && c->started_ && c->enableCalled_ && !c->destroyQueued_)
      guard(c, "fixedUpdate", [&] { c->fixedUpdate(); });
  }
}

void World::destroy(GameObject& object) {
  if (object.destroyQueued_) return;
  // The whole subtree is marked but only its root is queued, since deleting the root deletes the
  // children. The components' own flags stay clear, so they keep updating until the flush.
  object.visit([](GameObject& o) {
    o.destroyQueued_ = true;
  });
  destroyObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
  if (component.destroyQueued_) return;
  destroyComponents_.emplace_back(&component);
  component.destroyQueued_ = true;
}

void World::endComponent(Component& c) {
  // Set first so that nothing called below can enable the component again through wake.
  c.destroyQueued_ = true;
  if (c.scheduled_) {
    scheduler_.stopRoutines(c);  // now, while what a routine holds of it is whole
    callsOwnerEnded_ = true;
  }
  sleep(c);
  if (c.awoken_) {
    c.awoken_ = false;
    guard(&c, "onDestroy", [&] { c.onDestroy(); });
  }
  // Listeners run after onDestroy but before the component leaves the lists, while it is still a
  // complete object.
  for (auto& listener : removedListeners_) guard(&c, "removal", [&] { listener(c); });
  index_.left(c);
  updaters_.drop(c);
  fixedUpdaters_.drop(c);
  if (c.worldSlot_ < components_.size() && components_[c.worldSlot_] == &c) {
    components_[c.worldSlot_] = nullptr;
    c.worldSlot_ = Component::kNoSlot;
    ++holes_;
  }
}

void World::flushDestroyed() {
  // onDestroy may queue more destroys; keep going until none are left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      endComponent(*c);
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
      GameObject* root = ref.get();
      if (!root) continue;
      std::vector<GameObject*> tree;
      root->visit([&](GameObject& o) { tree.push_back(&o); });
      // All components of the tree end before the root is deleted, so callbacks can still follow
      // parents and children.
      for (GameObject* o : tree) {
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) endComponent(*c);
      }
      // The callbacks above may have led to the root being deleted already, so it is looked up
      // again before its owner is searched.
      Ref<GameObject> alive(root);
      if (!alive) continue;
      Transform* parent = root->transform_.parent_;
      auto& owners = parent ? parent->children_ : root->scene_->roots_;
      std::erase_if(owners, [root](const std::unique_ptr<GameObject>& p) { return p.get() == root; });
    }
  }
  if (callsOwnerEnded_) scheduler_.dropCallsOfEnded();
  callsOwnerEnded_ = false;
  // Renumbering costs a full pass, so it waits for more than 64 holes that also exceed a quarter
  // of the list. With 300 slots, 70 holes stay (280 is below 300) and 80 are compacted (320 is
  // above).
  if (holes_ > 64 && holes_ * 4 > components_.size()) {
    compactScene(components_);
    holes_ = 0;
  }
  updaters_.compact();
  fixedUpdaters_.compact();
  index_.compact();
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
  CopyMap map;
  // Builds the tree detached from any scene and records each original with its copy in the map. If
  // a component type is not registered, the throw discards the partial copy and the scene is
  // unchanged.
  std::function<std::unique_ptr<GameObject>(const GameObject&)> clone = [&](const GameObject& src) {
    auto copy = std::make_unique<GameObject>(src.name_);
    copy->tag_ = src.tag_;
    copy->activeSelf_ = src.activeSelf_;
    copy->transform_.localPosition_ = src.transform_.localPosition_;
    copy->transform_.localEuler_ = src.transform_.localEuler_;
    copy->transform_.localScale_ = src.transform_.localScale_;
    map.objects[&src] = copy.get();
    for (auto& c : src.components_) {
      const TypeInfo* type = TypeRegistry::instance().infoOf(*c);
      if (!type || !type->create)
        throw std::runtime_error("cannot copy " + src.path() + ": component " + c->typeName() + " is not registered");
      auto cc = type->create();
      cc->type_ = type;
      cc->enabled_ = c->enabled_;
      cc->owner_ = copy.get();
      map.components[c.get()] = cc.get();
      copy->components_.push_back(std::move(cc));
    }
    for (auto& child : src.transform_.children_) {
      auto childCopy = clone(*child);
      childCopy->transform_.parent_ = &copy->transform_;
      copy->transform_.children_.push_back(std::move(childCopy));
    }
    return copy;
  };
  auto root = clone(original);
  // Fields after the whole tree exists, so references inside it follow the copy.
  for (auto& [src, dst] : map.components)
    for (const TypeInfo* t = dst->type_; t; t = t->baseInfo())
      for (auto& f : t->fields) f->copy(dst, src, map);

  Scene* scene = parent ? parent->gameObject().scene() : original.scene();
  if (!scene) throw std::logic_error("instantiate of " + original.path() + " needs an open scene");
  GameObject* raw = root.get();
  if (parent) {
    root->transform_.parent_ = parent;
    parent->children_.push_back(std::move(root));
  } else {
    scene->roots_.push_back(std::move(root));
  }
  // Scene, cached activity, then the lifecycle, as for a freshly loaded object.
  bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
  // Activity passes down from the parent: under an inactive parent the whole copy is inactive,
  // even where activeSelf_ is true.
  std::function<void(GameObject&, bool)> place = [&](GameObject& o, bool above) {
    o.scene_ = scene;
    o.activeInHierarchy_ = above && o.activeSelf_;
    for (auto& c : o.transform_.children_) place(*c, o.activeInHierarchy_);
  };
  place(*raw, parentActive);
  raw->transform_.touch();
  // In a scene that is not live in this world, the copy is only attached; install enters and wakes
  // it later.
  if (scene->world_ == this) {
    std::vector<Ref<GameObject>> objects;
    raw->visit([&](GameObject& o) {
      objects.emplace_back(&o);
      for (auto& c : o.components_) enter(*c);
    });
    for (auto& ref : objects)
      if (GameObject* o = ref.get(); o && o->activeInHierarchy_) objectActivated(*o);
  }
  return *raw;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Transform* parent) {
  // For a copy that is active in a live scene, awake and onEnable have already run at the
  // original's local pose; start, which is queued, sees the new position.
  GameObject& copy = instantiate(original, parent);
  copy.transform().setPosition(position);
  return copy;
}

void World::keepAcrossScenes(GameObject& object) {
  GameObject* root = &object;
  while (root->transform_.parent_) root = &root->transform_.parent_->gameObject();
  if (root->scene_ == persistent_.get()) return;
  Scene* from = root->scene_;
  if (!from) throw std::logic_error("keepAcrossScenes: " + root->path() + " is not in a scene");
  auto owned = from->takeRoot(*root);
  // Only the scene pointer and ownership change. The components keep their places in the world's
  // lists, so this step calls no lifecycle callback.
  root->visit([&](GameObject& o) {
    o.scene_ = persistent_.get();
    o.survives_ = true;
  });
  persistent_->roots_.push_back(std::move(owned));
}

}  // namespace sg
