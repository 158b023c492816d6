// ref.h — weak references to engine-owned objects. Objects and components are owned by
// their scene; anything else holds a Ref, which reads as null once the target is destroyed.
// Using a Ref whose target is gone (`*`, `->`) throws DeadReference naming what it was, so
// the engine's callback guard logs it and the game goes on.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace sg {

// The life record of one tracked object, shared with every Ref to it: it outlives the
// object so that a Ref can still say what its target was.
struct TrackedLife {
  bool alive = true;
  std::string epitaph;  // what the target was ("/Car/wheel_Front"), written as it dies
};

// Every engine-owned object carries one life record; destroying the object ends it.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<TrackedLife>()) {}
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { life_->alive = false; }
  const std::shared_ptr<TrackedLife>& life() const { return life_; }

 protected:
  // Owners write their epitaph in their destructor, while their name and parents are
  // whole; only worth the string when some Ref still holds the record.
  bool referenced() const { return life_.use_count() > 1; }
  void writeEpitaph(std::string text) { life_->epitaph = std::move(text); }

 private:
  std::shared_ptr<TrackedLife> life_;
};

// Thrown when code uses a reference that names nothing.
struct DeadReference : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  void reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Tracked*>(target)->life() : nullptr;
  }
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return &target(); }
  T& operator*() const { return target(); }
  explicit operator bool() const { return get() != nullptr; }
  // Set once, and its target destroyed since (a never-set Ref is empty, not dead).
  bool dead() const { return life_ && !life_->alive; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;

  T& target() const {
    if (T* t = get()) return *t;
    if (!life_) throw DeadReference("a reference that was never set was used");
    throw DeadReference("a reference to " + (life_->epitaph.empty() ? std::string("an object") : life_->epitaph) +
                        " was used after it was destroyed");
  }

  T* ptr_ = nullptr;
  std::shared_ptr<TrackedLife> life_;
};

}  // namespace sg
