// reference.h — the targets and references scenarios name: `#Name`, `#Root/Child`,
// `@Type.Field`, `@Type.Field[i]`, `@Type.Field.count`, `@GameManager.Field`, chained through
// what fields refer to (`@WashingScene.Blower.ToolDrag.AllowToDrag`). Each step after the
// first is, in this order: a field of the current component, a component of that type on the
// current object, a property of the current object, a descendant with that name.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace sg {

class Component;
class FieldInfo;
class GameObject;
class TypeInfo;
class World;
class SceneManager;

struct Resolved {
  GameObject* object = nullptr;        // the object named, or the one the value belongs to
  Component* component = nullptr;      // the component whose field or `enabled` is named
  void* self = nullptr;                // the owner of `field` (a component or a game-state object)
  const TypeInfo* type = nullptr;
  const FieldInfo* field = nullptr;
  std::optional<std::size_t> index;    // `[i]` on a list field
  std::string property;                // an object property, "enabled" or "count"
  bool refersToObject = false;         // the whole reference names an object

  // The value as scenarios write it.
  std::string text() const;
  // The object a target names: the object itself, or what the field refers to.
  GameObject* targetObject() const;
  // Sets the named value from text; throws std::runtime_error when it cannot be set.
  void set(const std::string& value) const;
};

struct ReferenceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ReferenceError naming the first step that names nothing.
Resolved resolveReference(const std::string& ref, World& world, SceneManager& scenes);

// Values compare as numbers (component-wise, to 1e-4) when both sides are numbers, else as text.
bool scenarioValuesEqual(const std::string& actual, const std::string& expected);

}  // namespace sg
