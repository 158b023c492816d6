// require_component.h — checked access to a component that content promises an object has:
// the component, or an error naming the object and the missing type, which the engine's
// callback guard logs before the game goes on. For code that would otherwise dereference a
// null getComponent().
#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"

namespace sg {

// `what` names the part for the message ("pulse animation"); without it the registered class
// name is used.
template <class T>
T& requireComponent(const GameObject& object, const char* what = nullptr) {
  if (T* found = object.getComponent<T>()) return *found;
  if (what) throw std::runtime_error(object.path() + " has no " + what);
  const TypeInfo* type = TypeRegistry::instance().find(std::type_index(typeid(T)));
  throw std::runtime_error(object.path() + " has no " + (type ? type->name : std::string("such component")));
}

}  // namespace sg
