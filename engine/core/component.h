// component.h — the base of every behaviour on a scene object. The engine drives the
// lifecycle (awake, onEnable, start, update, fixedUpdate, onDisable, onDestroy) and the
// contact and pointer callbacks; a callback that throws is logged and the frame goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace sg {

class GameObject;
class Transform;
class TypeInfo;
class Collider2D;
struct Collision2D;

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const TypeInfo* typeInfo() const { return type_; }
  std::string typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Delayed calls of one of this component's registered operations by name. They end when
  // the component is destroyed.
  void invoke(std::string_view operation, float delaySeconds);
  void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void cancelInvoke();
  void cancelInvoke(std::string_view operation);
  bool isInvoking(std::string_view operation) const;

  // Resumable routines run until done, until the component is destroyed, or until its
  // object is deactivated.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  // Lifecycle, overridden by behaviours.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Contacts, delivered to every component on both objects in the physics step.
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  virtual void onTriggerStay(Collider2D& /*other*/) {}
  virtual void onTriggerExit(Collider2D& /*other*/) {}
  virtual void onCollisionEnter(const Collision2D& /*collision*/) {}

  // Pointer: press on this object's collider, drag while held, release wherever it goes up.
  // A press goes to the nearest object, from the collider hit upwards, with a component
  // that overrides onPointerDown; that object then gets the drags and the release. So a
  // press on a tool's contact child picks up the tool.
  virtual void onPointerDown() { pointerDeclined_ = true; }
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}

 private:
  friend class GameObject;
  friend class World;
  friend class TypeRegistry;
  friend class InputSystem;
  friend class ComponentIndex;
  friend class Scheduler;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // between an onEnable and its onDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool pointerDeclined_ = false;  // the last press reached the base onPointerDown
  bool scheduled_ = false;        // has had a delayed call or a routine: its end looks for them
  // Where the world keeps it, so that leaving costs no search: its entry number (scene order)
  // and its places in the world's lists (kNoSlot: not there).
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  std::uint64_t worldOrder_ = 0;
  std::size_t worldSlot_ = kNoSlot, updateSlot_ = kNoSlot, fixedSlot_ = kNoSlot;
  // False where the class is known to keep the base's empty update / fixedUpdate: the world
  // then leaves it off that per-frame list (see noteCallbacks).
  bool updates_ = true;
  bool fixedUpdates_ = true;
  // False where the class is known to keep the base's empty onTriggerStay: a stay is then not
  // offered to it (a puddle lying on the ground overlaps it every step, course-wide).
  bool hearsStays_ = true;

 public:
  // Called where the concrete class is known (addComponent<T>, the registry's factory), so
  // that idle components cost a frame nothing. An override it cannot see (a private one)
  // counts as doing something.
  template <class T>
  static void noteCallbacks(T& c) {
    if constexpr (requires { &T::update; })
      c.updates_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    if constexpr (requires { &T::fixedUpdate; })
      c.fixedUpdates_ = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    if constexpr (requires { &T::onTriggerStay; })
      c.hearsStays_ = !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider2D&)>;
  }
  // Whether a trigger stay can do anything here (see noteCallbacks).
  bool hearsTriggerStay() const { return hearsStays_; }
  // How many components that hear stays have joined an object so far: only a newcomer can make
  // an object hear stays, so a stay found unheard stays unheard while this stands still.
  static std::uint64_t stayListenersJoined() { return stayListenersJoined_; }

 private:
  static inline std::uint64_t stayListenersJoined_ = 0;
};

}  // namespace sg
