// button.h — a UI button: pressed and released inside the same button it clicks, calling
// its bindings from the scene (object, component, operation, argument) through reflection
// and the listeners code added. A button that is not interactable, or not enabled, ignores
// the pointer. While held it looks pressed (darker, slightly smaller).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/type_registry.h"

namespace sg {

// One click binding, as a scene writes it:
//   { "target": "/GameManager", "component": "GameManager", "operation": "Play", "argument": 2 }
struct ButtonBinding {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  OpArg argument;
};

// Calls one binding now, as a click would; throws (naming the binding) when its object is
// gone or lacks the component or operation. For panels that act like a button once a
// condition holds.
void invokeBinding(const ButtonBinding& binding);

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;

  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

  // Calls every binding, then every listener; each one that fails is logged and the rest
  // still run. Does nothing when the button is not interactable or not active and enabled.
  void click();

  // The pointer went down on this button (the UI system decides that).
  bool pressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }
  bool acceptsPointer() const { return interactable && isActiveAndEnabled(); }

  void onDisable() override { pressed_ = false; }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

template <>
struct FieldTraits<ButtonBinding> {
  static std::string toText(const ButtonBinding& b);
  static void fromText(ButtonBinding&, std::string_view) {
    throw FieldError("a button binding cannot be set from a scenario");
  }
  static void fromJson(ButtonBinding& b, const nlohmann::json& j, ValueContext& ctx);
  static void copy(ButtonBinding& d, const ButtonBinding& s, const CopyMap& m);
};

}  // namespace sg
