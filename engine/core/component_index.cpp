#include "engine/core/component_index.h"

#include <algorithm>

namespace sg {

std::size_t ComponentIndex::nextSlot() {
  static std::size_t next = 0;
  return next++;
}

std::uint64_t ComponentIndex::orderOf(const Component& c) const {
  auto it = order_.find(&c);
  return it == order_.end() ? 0 : it->second;
}

void ComponentIndex::entered(Component& c) {
  std::uint64_t order = ++next_;
  order_[&c] = order;
  for (auto& list : lists_)
    if (list && list->is(c)) list->items.push_back({&c, order});
}

void ComponentIndex::left(Component& c) {
  auto it = order_.find(&c);
  if (it == order_.end()) return;
  order_.erase(it);
  for (auto& list : lists_) {
    if (!list || !list->is(c)) continue;
    auto at = std::find_if(list->items.begin(), list->items.end(), [&](const Entry& e) { return e.component == &c; });
    if (at == list->items.end()) continue;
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
