// component_index.h — the live components of each type a system asks for, kept as they
// enter and leave the world, so that a frame reads its cameras, particle systems or
// animations without scanning and casting every component there is. A type's list starts
// the first time it is asked for; from then on entering and leaving keep it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace sg {

class ComponentIndex {
 public:
  struct Entry {
    Component* component;  // null once it has left, until the list is compacted
    std::uint64_t order;   // when it entered the world: scene order across types
  };

  // Every live component that is a T (subclasses too), in the order they entered. `live`
  // is the world's own list, read once to start a type's list.
  template <class T>
  const std::vector<Entry>& of(const std::vector<Component*>& live) {
    // Read every frame by several systems: a slot per type, no hashing.
    static const std::size_t slot = nextSlot();
    if (slot >= lists_.size()) lists_.resize(slot + 1);
    if (!lists_[slot]) lists_[slot] = std::make_unique<List>();
    List& list = *lists_[slot];  // stays put while other types' lists start
    if (!list.is) {
      list.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      for (Component* c : live)
        if (c && list.is(*c)) list.items.push_back({c, c->worldOrder_});
    }
    return list.items;
  }

  // Gives c its entry number (its place in scene order) and puts it on the lists it belongs to.
  void entered(Component& c);
  void left(Component& c);
  // Drops the slots of components that left (never while a list is being walked).
  void compact();

 private:
  struct List {
    bool (*is)(const Component&) = nullptr;
    std::vector<Entry> items;
    std::size_t holes = 0;
  };
  static std::size_t nextSlot();

  std::vector<std::unique_ptr<List>> lists_;  // by type slot; null: not asked for yet
  std::uint64_t next_ = 0;
};

}  // namespace sg
