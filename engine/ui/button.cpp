/*
 * Turns click bindings read from JSON into calls on live components, by name through the type
 * registry. fromJson checks the names and the argument when a binding is read, so that mistakes
 * surface there, and click later runs invokeBinding, which looks the component up afresh on the
 * target. Bindings run before listeners, each inside a guard. Reading and calling share
 * findOfType, so both search an object the same way.
 */
#include "engine/ui/button.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/did_you_mean.h"

namespace sg {

namespace {

// The first component of `type` on `object`.
Component* findOfType(GameObject& object, const TypeInfo& type) {
  for (auto& c : object.components())
    if (type.isInstance && type.isInstance(*c)) return c.get();
  return nullptr;
}

// Why `arg` cannot go to `op`, or nothing when it fits (as callOperation converts it).
std::optional<std::string> argumentMismatch(const OpInfo& op, const OpArg& arg) {
  bool none = std::holds_alternative<std::monostate>(arg);
  switch (op.arg) {
    case OpInfo::Arg::None:
      if (!none) return "takes no argument, given " + describe(arg);
      break;
    case OpInfo::Arg::Int:
      if (std::holds_alternative<int>(arg)) break;
      // A float goes to an int operation when it is whole: 2.0 passes, 2.5 is refused.
      if (auto* f = std::get_if<float>(&arg); f && *f == std::floor(*f)) break;
      return "takes an int, given " + describe(arg);
    case OpInfo::Arg::Float:
      if (!std::holds_alternative<int>(arg) && !std::holds_alternative<float>(arg))
        return "takes a float, given " + describe(arg);
      break;
    case OpInfo::Arg::String:
      if (!std::holds_alternative<std::string>(arg)) return "takes a string, given " + describe(arg);
      break;
  }
  return std::nullopt;
}

}  // namespace

void invokeBinding(const ButtonBinding& b) {
  GameObject* target = b.target.get();
  if (!target) throw std::runtime_error("click binding " + FieldTraits<ButtonBinding>::toText(b) + ": its object is gone");
  const TypeInfo* type = TypeRegistry::instance().find(b.component);
  // An unknown type name and a component missing from the object both end in the error below.
  Component* c = type ? findOfType(*target, *type) : nullptr;
  if (!c)
    throw std::runtime_error("click binding " + FieldTraits<ButtonBinding>::toText(b) + ": " + target->path() +
                             " has no " + b.component);
  TypeRegistry::instance().callOperation(*c, b.operation, b.argument);
}

void Button::click() {
  // Checked once: a binding that disables the button does not stop the rest of this click, and a
  // listener added during it waits for the next.
  if (!acceptsPointer()) return;
  // Copies: a click may add listeners or rebind the button.
  auto bindings = onClick;
  auto listeners = listeners_;
  for (const ButtonBinding& b : bindings) World::guard(this, "onClick " + b.operation, [&b] { invokeBinding(b); });
  for (const auto& l : listeners) World::guard(this, "onClick listener", l);
}

std::string FieldTraits<ButtonBinding>::toText(const ButtonBinding& b) {
  std::string arg = std::holds_alternative<std::monostate>(b.argument) ? "" : describe(b.argument);
  // Handles a lost target, because invokeBinding uses this text to report exactly that case.
  return (b.target ? b.target->path() : std::string("null")) + "/" + b.component + "." + b.operation + "(" + arg + ")";
}

void FieldTraits<ButtonBinding>::fromJson(ButtonBinding& b, const nlohmann::json& j, ValueContext& ctx) {
  const char* shape = R"(a click binding is {"target": "/Object", "component": "Type", "operation": "Op", "argument": ...})";
  if (!j.is_object()) throw FieldError(std::string(shape) + ", got " + shortJson(j));
  // A misspelt key such as `args` is refused here instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
      throw FieldError("unknown key `" + it.key() + "` in " + shape);
  auto text = [&](const char* key) {
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
      throw FieldError(std::string("`") + key + "` must be a non-empty string in " + shape);
    return j[key].get<std::string>();
  };
  std::string target = text("target");
  b.component = text("component");
  b.operation = text("operation");

  // Clears any earlier value, so that a missing or null argument means none.
  b.argument = std::monostate{};
  if (j.contains("argument")) {
    const auto& a = j["argument"];
    // Integers are tested first, as is_number accepts them too; 2 stays an int and 2.0 becomes a
    // float.
    if (a.is_number_integer()) b.argument = a.get<int>();
    else if (a.is_number()) b.argument = finiteFloat(a.get<double>());
    else if (a.is_string()) b.argument = a.get<std::string>();
    else if (!a.is_null()) throw FieldError("`argument` must be a number or a string, got " + shortJson(a));
  }

  const TypeInfo* type = TypeRegistry::instance().find(b.component);
  if (!type || !type->isInstance) throw FieldError("no component class `" + b.component + "` is registered");
  const OpInfo* op = type->findOp(b.operation);
  if (!op)
    throw FieldError("`" + b.component + "` has no operation `" + b.operation + "`" + didYouMean(b.operation, type->opNames()));
  if (auto why = argumentMismatch(*op, b.argument)) throw FieldError("`" + b.component + "." + b.operation + "` " + *why);

  // The callback holds b by reference, so b must stay in place until it has run. The target is set
  // only after the object proves to carry the component.
  ctx.resolveObject(target, [&b, type](GameObject& o) {
    if (!findOfType(o, *type)) throw FieldError("object " + o.path() + " has no " + b.component + " to click");
    b.target.reset(&o);
  });
}

void FieldTraits<ButtonBinding>::copy(ButtonBinding& d, const ButtonBinding& s, const CopyMap& m) {
  // The reference is copied by its own traits with the CopyMap; the other fields are plain values.
  FieldTraits<Ref<GameObject>>::copy(d.target, s.target, m);
  d.component = s.component;
  d.operation = s.operation;
  d.argument = s.argument;
}

}  // namespace sg
