// world.h — the live set of scene objects and the lifecycle that drives them. It keeps the
// components in scene order, queues starts and destroys, and calls every callback through
// one guard so that a throwing behaviour is logged and the frame goes on.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component_index.h"
#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"

namespace sg {

class Scene;

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The scene whose objects survive scene changes.
  Scene& persistentScene() { return *persistent_; }

  // Makes `scene` live: every active object wakes up (awake, onEnable) in scene order.
  void install(Scene& scene);
  // Ends every object of `scene` now (onDisable, onDestroy); the scene is then empty.
  void uninstall(Scene& scene);

  // Deferred to the end of the frame; children go with their parent.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Deep copy with components and children; references inside the copy point into it.
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vec3 position, Transform* parent = nullptr);
  // Keeps a root object (the object's root, if it is not one) across scene changes.
  void keepAcrossScenes(GameObject& object);

  // One frame's lifecycle passes, called by the engine's frame loop.
  void runStarts();
  void runUpdates();
  void runFixedUpdates();
  void flushDestroyed();

  Scheduler& scheduler() { return scheduler_; }

  // Every live component in scene order (holes for destroyed ones are skipped).
  template <class Fn>
  void forEachComponent(Fn&& fn) {
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
      if (Component* c = components_[i]; c && !c->destroyQueued_) fn(*c);
  }
  // Every live T (subclasses too) in scene order, from the per-type list: no scan. fn may
  // add components (they are not visited) or destroy them (deferred as always).
  template <class T, class Fn>
  void forEachOf(Fn&& fn) {
    const auto& list = index_.of<T>(components_);
    for (std::size_t i = 0, n = list.size(); i < n; ++i)
      if (Component* c = list[i].component; c && !c->destroyQueued_) fn(*static_cast<T*>(c));
  }
  // The per-type list itself, with each entry's place in scene order (to merge two types).
  template <class T>
  const std::vector<ComponentIndex::Entry>& entriesOf() {
    return index_.of<T>(components_);
  }
  template <class T>
  T* findComponent(bool includeInactive = false) {
    for (const auto& e : index_.of<T>(components_))
      if (Component* c = e.component; c && !c->destroyQueued_ && (includeInactive || c->gameObject().activeInHierarchy()))
        return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) {
    std::vector<T*> out;
    forEachOf<T>([&](T& t) {
      if (includeInactive || t.gameObject().activeInHierarchy()) out.push_back(&t);
    });
    return out;
  }

  // Runs fn as a callback of `component`: an exception is logged with the component, its
  // object and the message, and the caller goes on.
  static bool guard(Component* component, std::string_view callback, const std::function<void()>& fn);

  // Hooks the lifecycle calls from objects and components.
  void componentAdded(Component& c);
  void objectActivated(GameObject& o);
  void objectDeactivated(GameObject& o);
  void componentEnabledChanged(Component& c);

  // Systems (physics, rendering) hear about components leaving before they are deleted.
  using ComponentListener = std::function<void(Component&)>;
  void onComponentRemoved(ComponentListener fn) { removedListeners_.push_back(std::move(fn)); }

 private:
  void wake(Component& c);
  void sleep(Component& c);
  void endComponent(Component& c);
  void queueStart(Component& c);
  // Into the scene-order list and the per-type lists.
  void enter(Component& c);

  std::unique_ptr<Scene> persistent_;
  std::vector<Component*> components_;
  std::size_t holes_ = 0;
  // Components whose class may have an update / fixed update, in scene order; null: gone.
  // Each component knows its place in each list (slot), so leaving one costs no search.
  struct UpdateList {
    std::size_t Component::*slot;
    std::vector<Component*> items;
    std::size_t holes = 0;
    void add(Component& c);
    void drop(Component& c);
    void compact();
  };
  static void compactScene(std::vector<Component*>& list);
  UpdateList updaters_{&Component::updateSlot_}, fixedUpdaters_{&Component::fixedSlot_};
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<ComponentListener> removedListeners_;
  ComponentIndex index_;
  Scheduler scheduler_;
  // A component with delayed calls ended in this flush: its calls, whose owner is gone once
  // the flush is over, are dropped then in one pass (one pass each would grow with the square
  // of a scene's size).
  bool callsOwnerEnded_ = false;
};

// The world of the running engine; components reach it through their object's scene.
World* currentWorld();
void setCurrentWorld(World* world);

}  // namespace sg
