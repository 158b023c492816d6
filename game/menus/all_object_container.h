// all_object_container.h — one group of the task progression as a scene fills it in: the
// group's object (a sticker sheet) and its children in order (the stickers). A plain record,
// not a component; scenes write {"Level1_Container": "/Sheet", "Child_Container": [...]}.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/field_traits.h"

namespace sg {

struct AllObjectContainer {
  Ref<GameObject> Level1_Container;
  std::vector<Ref<GameObject>> Child_Container;
};

template <>
struct FieldTraits<AllObjectContainer> {
  static std::string toText(const AllObjectContainer& c);
  static void fromText(AllObjectContainer&, std::string_view) {
    throw FieldError("a task group cannot be set from a scenario");
  }
  static void fromJson(AllObjectContainer& c, const nlohmann::json& j, ValueContext& ctx);
  static void copy(AllObjectContainer& d, const AllObjectContainer& s, const CopyMap& m);
};

}  // namespace sg
