/*
 * Keeps per-type lists of components sorted by the order they entered the world. Leaving only
 * empties a slot, and compact later closes the gaps.
 */
#include "engine/core/component_index.h"

#include <algorithm>

namespace sg {

std::size_t ComponentIndex::nextSlot() {
  // Shared by all indexes in the process, so a type has the same slot number in each.
  static std::size_t next = 0;
  return next++;
}

void ComponentIndex::entered(Component& c) {
  // Numbers start at 1, which leaves 0 to mean "not in the world"; left relies on that to ignore a
  // second call.
  std::uint64_t order = ++next_;
  c.worldOrder_ = order;
  for (auto& list : lists_)
    if (list && list->is(c)) list->items.push_back({&c, order});
}

void ComponentIndex::left(Component& c) {
  if (!c.worldOrder_) return;
  const std::uint64_t order = c.worldOrder_;
  c.worldOrder_ = 0;
  // Each list is in entry order, and a slot that was emptied keeps its number: a binary search.
  for (auto& list : lists_) {
    if (!list || !list->is(c)) continue;
    auto at = std::lower_bound(list->items.begin(), list->items.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    if (at == list->items.end() || at->component != &c) continue;
    // Erasing here would shift the entries under a loop that is walking the list.
    at->component = nullptr;
    ++list->holes;
  }
}

void ComponentIndex::compact() {
  for (auto& list : lists_) {
    if (!list || !list->holes) continue;
    std::erase_if(list->items, [](const Entry& e) { return e.component == nullptr; });
    list->holes = 0;
  }
}

}  // namespace sg
