/*
 * Converts a task group between scene JSON, text and copies by handing each of its two fields to
 * that field type's own traits. Reading is strict: a malformed group throws a `FieldError` that
 * shows the expected shape.
 */
#include "game/menus/all_object_container.h"

namespace sg {

std::string FieldTraits<AllObjectContainer>::toText(const AllObjectContainer& c) {
  return FieldTraits<Ref<GameObject>>::toText(c.Level1_Container) + " " +
         FieldTraits<std::vector<Ref<GameObject>>>::toText(c.Child_Container);
}

void FieldTraits<AllObjectContainer>::fromJson(AllObjectContainer& c, const nlohmann::json& j, ValueContext& ctx) {
  const char* shape = R"(a task group is {"Level1_Container": "/Group", "Child_Container": ["/Group/Child", ...]})";
  // Both keys are proven present before the `j[...]` reads below, because indexing a const JSON
  // object with a missing key is undefined.
  if (!j.is_object() || !j.contains("Level1_Container") || !j.contains("Child_Container"))
    throw FieldError(std::string(shape) + ", got " + j.dump());
  // A misspelt extra key is reported by name instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "Level1_Container" && it.key() != "Child_Container")
      throw FieldError("unknown key `" + it.key() + "` in " + shape);
  FieldTraits<Ref<GameObject>>::fromJson(c.Level1_Container, j["Level1_Container"], ctx);
  FieldTraits<std::vector<Ref<GameObject>>>::fromJson(c.Child_Container, j["Child_Container"], ctx);
  // The walk moves on from a group's last child; a group without one has nowhere to stand.
  if (c.Child_Container.empty()) throw FieldError("`Child_Container` needs at least one child in " + std::string(shape));
}

void FieldTraits<AllObjectContainer>::copy(AllObjectContainer& d, const AllObjectContainer& s, const CopyMap& m) {
  // Both fields use the same map, so the group object and its children are resolved against one
  // copy operation.
  FieldTraits<Ref<GameObject>>::copy(d.Level1_Container, s.Level1_Container, m);
  FieldTraits<std::vector<Ref<GameObject>>>::copy(d.Child_Container, s.Child_Container, m);
}

}  // namespace sg
