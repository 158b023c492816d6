/*
 * Keeps the description of the component classes and answers lookups by name or by C++ type.
 * insert takes ownership of a TypeInfo and indexes it both ways; the TypeInfo lookups then climb
 * from a class through baseInfo, which asks the registry for each base in turn. callOperation ties
 * these together: it finds the component's class, finds the operation, converts the argument and
 * makes the call. The FieldInfo checks guard single values against a list of allowed names or a
 * range.
 */
#include "engine/reflect/type_registry.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/reflect/did_you_mean.h"

namespace sg {

// The text goes into callOperation's errors, so it names the type as well as the value: 3 given as
// an int reads "int 3", as a float "float 3".
std::string describe(const OpArg& arg) {
  struct V {
    std::string operator()(std::monostate) const { return "no argument"; }
    std::string operator()(int i) const { return "int " + std::to_string(i); }
    std::string operator()(float f) const { return "float " + formatNumber(f); }
    std::string operator()(const std::string& s) const { return "string \"" + s + "\""; }
  };
  return std::visit(V{}, arg);
}

// The base is looked up at each call, so it may be registered after the derived class. An
// unregistered base gives null, which ends a climb just as having no base does.
const TypeInfo* TypeInfo::baseInfo() const { return base ? TypeRegistry::instance().find(*base) : nullptr; }

// The climb starts at the class itself, so its own field wins over one of the same name in a base.
const FieldInfo* TypeInfo::findField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    for (auto& f : t->fields)
      if (f->name() == field) return f.get();
  return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view op) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    for (auto& o : t->ops)
      if (o.name == op) return &o;
  return nullptr;
}

std::vector<std::string> TypeInfo::fieldNames() const {
  std::vector<std::string> out;
  for (const FieldInfo* f : allFields()) out.push_back(f->name());
  return out;
}

std::vector<std::string> TypeInfo::opNames() const {
  std::vector<std::string> out;
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    for (auto& o : t->ops) out.push_back(o.name);
  return out;
}

// A class's own fields come first, then those of its base, and so on upwards.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    for (auto& f : t->fields) out.push_back(f.get());
  return out;
}

void FieldInfo::checkAllowed(const std::string& text) const {
  // An empty list means there is no restriction.
  if (allowed_.empty() || std::find(allowed_.begin(), allowed_.end(), text) != allowed_.end()) return;
  throw FieldError("`" + text.substr(0, 80) + "` is not a " + allowedWhat_ + " (known: " + joinNames(allowed_) + ")" +
                   didYouMean(text, allowed_));
}

void FieldInfo::checkInRange(double v, bool heldAsFloat) const {
  if (!range_) return;
  // A float field holds a bound such as 0.1 as 0.10000000149, which lies above the double 0.1.
  // Rounding the limits to float as well lets a value equal to the limit pass; anything else gets
  // the exact test below.
  if (heldAsFloat && v >= static_cast<float>(range_->min) && v <= static_cast<float>(range_->max)) return;
  checkNumberInRange(v, range_->min, range_->max);
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo())
    if (t == &other) return true;
  return false;
}

TypeRegistry& TypeRegistry::instance() {
  // Built on the first call, so the registry is ready even for code that runs before main.
  static TypeRegistry registry;
  return registry;
}

bool TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  // The checks come before either map is touched, so a refused class leaves the registry as it
  // was.
  if (byName_.count(info->name)) throw std::logic_error("component class `" + info->name + "` registered twice");
  // A name given twice would leave one of the two unreachable from scenes and scenarios.
  std::set<std::string> names;
  for (auto& f : info->fields)
    if (!names.insert(f->name()).second)
      throw std::logic_error("class `" + info->name + "` registers the field `" + f->name() + "` twice");
  names.clear();
  for (auto& o : info->ops)
    if (!names.insert(o.name).second)
      throw std::logic_error("class `" + info->name + "` registers the operation `" + o.name + "` twice");
  // The plain pointer must be taken before the move below. It stays valid because byName_ owns the
  // TypeInfo on the heap, where moving the unique_ptr does not shift it.
  byType_[info->type] = info.get();
  byName_.emplace(info->name, std::move(info));
  return true;
}

void TypeRegistry::addGlobal(std::string name, std::type_index type, std::function<void*()> get) {
  // A later global of the same name replaces the earlier one. The getter is stored here, not
  // called.
  globals_.insert_or_assign(std::move(name), std::make_pair(type, std::move(get)));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [name, _] : byName_) out.push_back(name);
  return out;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::infoOf(const Component& c) const {
  // A description set on the component itself wins; otherwise typeid gives its actual class, not
  // the type of the reference.
  if (c.typeInfo()) return c.typeInfo();
  return find(std::type_index(typeid(c)));
}

std::optional<TypeRegistry::Global> TypeRegistry::global(std::string_view name) const {
  auto it = globals_.find(name);
  if (it == globals_.end()) return std::nullopt;
  // The class is looked up on each request, so a global may be added before its class is
  // registered. Until then it is reported like an unknown name.
  const TypeInfo* type = find(it->second.first);
  if (!type) return std::nullopt;
  return Global{type, it->second.second};
}

void TypeRegistry::callOperation(Component& c, std::string_view operation, const OpArg& arg) const {
  const TypeInfo* type = infoOf(c);
  if (!type) throw std::runtime_error("component class of " + c.gameObject().path() + " is not registered");
  const OpInfo* op = type->findOp(operation);
  if (!op) throw std::runtime_error("`" + type->name + "` has no operation `" + std::string(operation) + "`");

  // Stays as constructed for an operation that takes nothing, so an argument given to it is
  // dropped.
  OpArg converted;
  switch (op->arg) {
    case OpInfo::Arg::None:
      break;
    case OpInfo::Arg::Int:
      if (auto* i = std::get_if<int>(&arg)) converted = *i;
      else if (auto* f = std::get_if<float>(&arg); f && *f == static_cast<float>(static_cast<int>(*f))) converted = static_cast<int>(*f);
      else throw std::runtime_error("`" + type->name + "." + op->name + "` takes an int, given " + describe(arg));
      break;
    case OpInfo::Arg::Float:
      if (auto* f = std::get_if<float>(&arg)) converted = *f;
      else if (auto* i = std::get_if<int>(&arg)) converted = static_cast<float>(*i);
      else throw std::runtime_error("`" + type->name + "." + op->name + "` takes a float, given " + describe(arg));
      break;
    case OpInfo::Arg::String:
      // Numbers are not turned into text here, unlike the exchange between int and float above.
      if (auto* s = std::get_if<std::string>(&arg)) converted = *s;
      else throw std::runtime_error("`" + type->name + "." + op->name + "` takes a string, given " + describe(arg));
      break;
  }
  op->call(&c, converted);
}

}  // namespace sg
